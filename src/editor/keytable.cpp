// The extended-key table: which action each function, cursor, ALT and CTRL key reaches. Keys of
// commands that are not there yet beep, as every key outside the table does.
#include "editor/program.hpp"

namespace weza::editor {

Next Program::dispatch_extended(int code) {
  switch (code) {
    case 19:
      return toggle_rounding();  // ALT+R
    case 96:
      return repaint_bars();  // CTRL+F3
    case 105:
      return toggle_wegdruck();  // ALT+F2
    case 106:
      return merge_command();  // ALT+F3
    case 18:
      return ask_unit();  // ALT+E
    case 44:
      return ask_second_unit();  // ALT+Y
    case 104:
      return main_menu();  // ALT+F1
    case 23:
      return author_box();  // ALT+I
    case 35:
      return key_help();  // ALT+H
    case 107:
      return print_sheet();  // ALT+F4
    case 97:
      return enter_header_bar();  // CTRL+F4
    case 94:
      return mark_block();  // CTRL+F1
    case 95:
      return block_menu();  // CTRL+F2
    case 109:
      return insert_brace();  // ALT+F6
    case 108:
      return insert_merge_texts();  // ALT+F5
    case 110:
      return insert_date();  // ALT+F7
    case 49:
      return insert_file_name();  // ALT+N
    case 30:
      return insert_symbol("\x92", true);  // ALT+A  Æ sum of results
    case 113:
      return insert_symbol("\xEF", true);  // ALT+F10 ∩ n-th root
    case 82:
      return insert_blank();  // Ins
    case 38:
      return insert_blank_in_row();  // ALT+L
    case 32:
      return insert_row();  // ALT+D
    case 68:
      return insert_symbol("\xFB", false);  // F10 √
    case 112:
      return insert_symbol("\xEE", false);  // ALT+F9 ε n-th result
    case 111:
      return insert_symbol("@", false);  // ALT+F8 previous result
    case 59:
      return start_calculation_pass();  // F1
    case 60:
      return save_command();  // F2
    case 61:
      return load_command();  // F3
    case 62:
      return ask_placeholder('!');  // F4
    case 63:
      return new_sheet_command();  // F5
    case 64:
      return ask_placeholder('?');  // F6
    case 67:
      return insert_symbol("\xFD", false);  // F9 ²
    case 66:
      return insert_percent();  // F8
    case 31:
      return insert_symbol("\xE0", false);  // ALT+S α sine
    case 46:
      return insert_symbol("\xE1", false);  // ALT+C ß cosine
    case 20:
      return insert_symbol("\xE2", false);  // ALT+T Γ tangent
    case 47:
      return insert_symbol("\xD0", false);  // ALT+V ╨ store
    case 50:
      return insert_symbol("\xD2", false);  // ALT+M ╥ recall
    case 65:
      return insert_symbol("\xE3", false);  // F7 π
    case 16:
      return help_browser();  // ALT+Q
    case 13:
      return key_extended_enter();
    case 33:
      return hide_bars();  // ALT+F
    case 22:
      return delete_row();  // ALT+U
    case 83:
      return delete_char();  // Del
    case 27:
      return quit_confirmation();
    case 80:
      return key_down();
    case 72:
      return key_up();
    case 81:
      return key_page_down();
    case 73:
      return key_page_up();
    case 71:
      return key_home();
    case 79:
      return key_end();
    case 77:
      return key_right();
    case 75:
      return key_left();
    default:
      return beep_and_restart();
  }
}

}  // namespace weza::editor
