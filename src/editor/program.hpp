// The whole program on one virtual PC: editor state, engine, dialog library, and the one loop
// that every action returns to. Each action returns the Next entry it continues at.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/next.hpp"
#include "editor/calc_host.hpp"
#include "editor/commands_table.hpp"
#include "editor/edition.hpp"
#include "editor/state.hpp"
#include "engine/calculator.hpp"
#include "files/file_commands.hpp"
#include "files/printing.hpp"
#include "menus/help_browser.hpp"
#include "menus/info_screens.hpp"
#include "menus/main_menu_bar.hpp"
#include "platform/machine.hpp"
#include "session/sheet_view.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

// Whether a typing or symbol command shows the line number after its character (the characters
// that reach across lines do).
enum class LineNumber { Keep, Show };
// Whether a stored text also goes into the calculation text (the engine flag of old), or into
// the display text alone.
enum class CalcText { Leave, Write };

// A sheet file to open at start (a DOS path in code page 437), as F3 with that name would: loaded
// and computed. One that does not exist yet gives the new sheet, saved under that name by F2.
struct StartFile {
  Text name;
};

class Program final : public session::SheetView {
 public:
  Program(platform::Machine& m, const Edition& edition, StartFile start_file = {});

  // Start-up, welcome screen, new sheet (or the start file), then the loop until the user
  // leaves. Returns normally only after the quit confirmation; farewell() then holds the line to
  // show on the shell.
  void run();
  const std::string& farewell() const { return farewell_; }

  // Start-up without the welcome screen and loop (tests that drive single entries).
  void start_up();
  // Runs the loop from the given entry until Exit; a fault of an entry goes to the error handler,
  // whose answer is the next entry.
  void loop(Next next);
  // One entry of the loop: the entry it continues at.
  Next step(Next next);

  // --- sheet and screen ---
  void redraw_sheet() override;
  void redraw_bars() override;
  void show_line_number();
  Next scroll_down();
  Next new_sheet() override;
  void welcome_screen();

  // --- main loop ---
  Next main_loop_start();
  Next main_loop();
  Next dispatch_char(unsigned char code);
  Next dispatch_extended(int code);

  // --- typing and movement ---
  void advance();
  // The typed character stored at the cell before the cursor: the display text takes it, the
  // calculation text takes what the engine makes of it.
  Next store_typed_key(char typed_char);
  // A written text stored at the cell before the cursor, in the display text and (calc_text)
  // the calculation text; a comma, the date and the file name never reach the calculation text.
  void store_key(std::string_view text, CalcText calc_text);
  Next type_key_char(char typed_char, LineNumber line_number);
  Next type_digit(char digit);
  Next type_letter(char letter);
  Next type_quote();
  Next type_power();
  Next type_percent();
  Next type_comma();
  Next type_other(char typed_char);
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
  Next insert_symbol(std::string_view symbol, LineNumber line_number);
  Next insert_percent();
  Next insert_brace();
  Next insert_date();
  Next insert_file_name();
  Next insert_blank();
  Next insert_blank_in_row();
  Next insert_row();
  Next delete_row();
  Next delete_char();
  Next insert_merge_texts() override;
  Next start_calculation_pass();

  // --- header bar ---
  Next header_highlight();
  Next header_left_step();
  Next enter_header_bar();
  Next header_command();

  // --- questions, prompts, leaving ---
  void clear_bottom_rows();
  bool yes_no_question(std::string_view question) override;
  Next answered_no() override;
  Next new_sheet_command();
  Text ask_reply(std::string_view prompt);
  Next ask_unit();
  Next ask_second_unit();
  Next ask_placeholder(char which);
  Next quit_confirmation();

  // --- giving the screen back ---
  // Header bar, sheet rows and status line painted from the texts, the cursor visible on the
  // sheet cell where the user was (see user_cell), its line number shown.
  Next back_to_sheet() override;
  // The screen as it was when the command's key came (results included), when the sheet has
  // not been replaced since; else back_to_sheet. For commands that end without a change.
  Next screen_as_at_key() override;

  // --- commands of the menu and block modules ---
  // The main menu, its choice run through the command table.
  Next main_menu() override;
  // DRUCK on the header bar: the bars painted first, the sheet given back after.
  Next print_from_header();
  Next mark_block();
  Next block_menu();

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

  // The folders below the editor, each given what it works on and this program as its view.
  files::FileCommands file_commands;
  files::Printing printing;
  menus::MainMenuBar menu_bar;
  menus::HelpBrowser help;
  menus::InfoScreens info;

  // --- the moment of the key, for the file commands ---
  void restore_file_state_at_key() override;
  void sheet_replaced() override;
  void blank_sheet_is_at_key() override;

 private:
  Next beep_and_restart();
  Next place_cursor_and_restart(ScreenPos cell);
  Next insert_display_only(const std::string& text);
  Next open_start_file();
  Next after_line_command(ScreenPos cell);
  // The cell a command gives the cursor back to: where the key of the command was pressed when
  // that was a sheet row, else row 2, column 1. Never the header row: a character typed there
  // would land unseen in sheet line 0 and join the first task.
  ScreenPos user_cell() const;
  void remember_screen_at_key();
  void place_cursor_on_sheet(ScreenPos cell);

  // The screen and the few things a failed command must give back, as they were when the key of
  // the running command was read.
  struct AtKey {
    std::array<platform::Cell, platform::VideoPage::kCells> cells{};
    ScreenPos cursor{Row{2}, Col{1}};
    Text file_name;
    bool merge_pending = false;
    bool sheet_unchanged = false;  // false once the sheet was replaced or blanked since
  };
  AtKey at_key_;

  std::string farewell_;
  StartFile start_file_;
};

}  // namespace weza::editor
