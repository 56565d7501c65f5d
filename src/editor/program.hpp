// The whole program on one virtual PC: the editor state, the engine, the dialog library, the
// parts of the editor and the folders below it, wired together, and the one loop that every
// action returns to. Each action returns the Next entry it continues at; the command table
// names which part's action a key, a menu item or a header word runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/next.hpp"
#include "editor/bar_switches.hpp"
#include "editor/block_commands.hpp"
#include "editor/calc_host.hpp"
#include "editor/commands_table.hpp"
#include "editor/cursor_keys.hpp"
#include "editor/edition.hpp"
#include "editor/header_bar.hpp"
#include "editor/line_commands.hpp"
#include "editor/questions.hpp"
#include "editor/sheet_paste.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/sheet_typing.hpp"
#include "editor/state.hpp"
#include "editor/undo_commands.hpp"
#include "editor/undo_history.hpp"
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
  const std::string& farewell() const { return questions.farewell(); }

  // Start-up without the welcome screen and loop (tests that drive single entries).
  void start_up();
  // Runs the loop from the given entry until Exit; a fault of an entry goes to the error handler,
  // whose answer is the next entry.
  void loop(Next next);
  // One entry of the loop: the entry it continues at.
  Next step(Next next);

  // --- the commands that are the program's own ---
  // The main menu, its choice run through the command table.
  Next main_menu() override;
  // F1: the sheet painted, the pass started.
  Next start_calculation_pass();
  // The blank sheet under no name, cursor at the top (F5's yes, Neu, F3's way to the menu).
  Next new_sheet() override;

  // --- what the file commands and the menus ask of the editor ---
  void redraw_sheet() override { screen.redraw_sheet(); }
  void redraw_bars() override { screen.redraw_bars(); }
  Next back_to_sheet() override { return screen.back_to_sheet(); }
  Next screen_as_at_key() override { return screen.screen_as_at_key(); }
  bool yes_no_question(std::string_view question) override {
    return screen.yes_no_question(question);
  }
  Next answered_no() override { return screen.answered_no(); }
  Next insert_merge_texts() override { return lines.insert_merge_texts(); }
  void restore_file_state_at_key() override { screen.restore_file_state_at_key(); }
  void sheet_replaced() override { screen.sheet_replaced(); }
  void blank_sheet_is_at_key() override { screen.blank_sheet_is_at_key(); }

  // Directories (POSIX, UTF-8) searched for help files after the current directory.
  std::vector<std::string> help_dirs{
      WEZA_DATA_DIR,
#ifdef WEZA_BUILD_DATA_DIR
      WEZA_BUILD_DATA_DIR,
#endif
  };

  platform::Machine& m;
  const Edition& edition;
  uilib::Library lib;
  EditorState ed;
  UndoHistory history{ed};  // listens to every change of the sheet texts
  std::unique_ptr<engine::Calculator> calc;
  ScreenCalcHost host;

  // The parts of the editor, each given what it works on.
  SheetScreen screen;
  files::Printing printing;
  HeaderBar header;
  SheetTyping typing;
  CursorKeys cursor;
  SheetPaste paste;
  LineCommands lines;
  BarSwitches switches;
  BlockCommands blocks;
  UndoCommands undo;
  Questions questions;

  // The folders below the editor, each given what it works on and this program as its view.
  files::FileCommands file_commands;
  menus::MainMenuBar menu_bar;
  menus::HelpBrowser help;
  menus::InfoScreens info;

 private:
  Next main_loop_start();
  Next main_loop();
  platform::KeyEntry read_sheet_key();
  Next dispatch_char(unsigned char code);
  Next dispatch_extended(int code);
  Next header_command();
  Next run(const Command& c, Action action);
  Next refuse_on_header_bar();
  Next open_start_file();

  StartFile start_file_;
};

}  // namespace weza::editor
