// The whole program on one virtual PC: editor state, engine, dialog library, and the one loop
// that every action returns to. Each action returns the Next entry it continues at.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/next.hpp"
#include "editor/calc_host.hpp"
#include "editor/edition.hpp"
#include "editor/state.hpp"
#include "engine/calculator.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

// The 23 lines of the key help box.
const std::vector<Text>& key_help_lines();
void blank_print_marks(Text& result_text);

// A sheet file to open at start (a DOS path in code page 437), as F3 with that name would: loaded
// and computed. One that does not exist yet gives the new sheet, saved under that name by F2.
struct StartFile {
  Text name;
};

class Program {
 public:
  Program(platform::Machine& m, const Edition& edition, StartFile start_file = {});

  // Start-up, welcome screen, new sheet (or the start file), then the loop until the user
  // leaves. Returns normally only after the quit confirmation; farewell() then holds the line to
  // show on the shell.
  void run();
  const std::string& farewell() const { return farewell_; }

  // Start-up without the welcome screen and loop (tests that drive single entries).
  void start_up();
  // Runs the loop from the given entry until Exit.
  void loop(Next next);

  // --- sheet and screen ---
  void redraw_sheet();
  void redraw_bars();
  void show_line_number();
  Next scroll_down();
  Next new_sheet();
  void welcome_screen();

  // --- main loop ---
  Next main_loop_start();
  Next main_loop();
  Next dispatch_char(unsigned char code);
  Next dispatch_extended(int code);

  // --- typing and movement ---
  void advance();
  Next store_typed_key();
  void store_key();
  Next type_digit();
  Next type_letter();
  Next type_quote();
  Next type_power();
  Next type_percent();
  Next type_comma();
  Next type_other();
  Next key_backspace();
  Next key_enter();
  Next key_extended_enter();
  Next key_tab();
  Next key_down();
  Next key_up();
  Next key_page_down();
  Next key_page_up();
  Next key_home();
  Next key_end();
  Next key_right();
  Next key_left();

  void write_at_cursor(std::string_view text);
  std::string date_text() const;
  int cursor_cell() const;

  // --- line, character and symbol commands ---
  Next toggle_rounding();
  Next repaint_bars();
  Next toggle_wegdruck();
  Next hide_bars();
  Next insert_symbol(std::string_view symbol, bool show_number);
  Next insert_percent();
  Next insert_brace();
  Next insert_date();
  Next insert_file_name();
  Next insert_blank();
  Next insert_blank_in_row();
  Next insert_row();
  Next delete_row();
  Next delete_char();
  Next insert_merge_texts();
  Next start_calculation_pass();

  // --- header bar ---
  Next header_highlight();
  Next header_left_step();
  Next enter_header_bar();
  Next header_command();

  // --- questions, prompts, leaving ---
  void clear_bottom_rows();
  bool yes_no_question(std::string_view question);
  Next answered_no();
  Next new_sheet_command();
  Text ask_reply(std::string_view prompt);
  Next ask_unit();
  Next ask_second_unit();
  Next ask_placeholder(char which);
  Next quit_confirmation();

  // --- sheet files and printing ---
  Text ask_file_name(bool saving);
  Next save_command();
  Next save_sheet();
  Next load_command();
  Next merge_command();
  Next read_sheet_file();
  Next delete_command();
  Text select_file();

  // --- commands of the menu, help and block modules ---
  Next main_menu();
  Next author_box();
  Next key_help();
  Next print_sheet();
  Next mark_block();
  Next block_menu();
  Next help_browser();
  std::string read_help_file(const char* name);

  // Directories (POSIX, UTF-8) searched for help files after the current directory.
  std::vector<std::string> help_dirs{
      WEZA_DATA_DIR,
#ifdef WEZA_BUILD_DATA_DIR
      WEZA_BUILD_DATA_DIR,
#endif
  };
  void paint_block_highlight();

  platform::Machine& m;
  const Edition& edition;
  uilib::Library lib;
  EditorState ed;
  std::unique_ptr<engine::Calculator> calc;
  ScreenCalcHost host;

 private:
  // The screen under a pull-down menu: cleared, rows 1 to 22 in colour 3, text colour 15.
  void clear_for_menu();
  Next beep_and_restart();
  Next place_cursor_and_restart(int row, int col);
  Next insert_display_only(const std::string& text);
  Next open_start_file();
  Next edit_both_texts(const std::function<Text(const Text&)>& edit);

  std::string farewell_;
  StartFile start_file_;
};

}  // namespace weza::editor
