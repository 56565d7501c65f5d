// The main menu on ALT+F1: five pull-down lists read from the command table, every item a
// command that also has a key or a help line there.
#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "menus/pulldown.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

Next Program::main_menu() {
  clear_for_menu();
  int menu = 1, item = 1;
  menus::run_menu(lib, "    Datei      Zeilen    Funktionen    Weiteres     Quit "_cp437,
                  main_menu_lists(), menu, item, "\r");

  // Every choice runs its command. The file commands with a dialog start from the cleared
  // screen and give the sheet back themselves; every other command runs on the sheet screen as
  // the user left it (results included), with the cursor where the user was, so that nothing
  // is written unseen on a menu screen and nothing lands in the header row.
  const Command* chosen = command_at_menu(menu, item);
  if (chosen == nullptr || chosen->menu.screen != MenuScreen::Cleared) screen_as_at_key();
  if (chosen == nullptr) return Next::MainLoop;  // the sheet is back already
  return chosen->menu_action()(*this);
}

Next Program::save_by_dialog() {
  m.console.cls();
  const uilib::ChosenFile chosen = select_file(uilib::FileTarget::FileToWrite);
  if (chosen.new_file) {
    screen_as_at_key();  // the question stands over the sheet as the user left it
    if (!yes_no_question("Wollen Sie dieses Projekt wirklich speichern ? (J/N) "_cp437))
      return answered_no();
  }
  ed.file_name = chosen.path;
  return save_sheet();  // an empty choice opens the menu again
}

Next Program::load_by_dialog() {
  m.console.cls();
  const Text chosen = select_file().path;
  if (chosen.empty()) return screen_as_at_key();  // Esc cancels, quietly
  ed.file_name = chosen;
  return read_sheet_file();
}

Next Program::delete_by_dialog() {
  m.console.cls();
  return delete_command();
}

Next Program::merge_by_menu() {
  ed.selection_dialog_mark = 1;
  return merge_command();
}

}  // namespace weza::editor
