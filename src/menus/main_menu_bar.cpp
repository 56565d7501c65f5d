// The main menu's bar of titles over the command table's lists.
#include "menus/main_menu_bar.hpp"

#include "core/cp437.hpp"
#include "menus/pulldown.hpp"

namespace weza::menus {

using namespace weza::literals;

MenuChoice MainMenuBar::choose(const std::vector<Text>& lists) {
  clear_for_menu(lib_.machine());
  MenuChoice choice;
  run_menu(lib_, "    Datei      Zeilen    Funktionen    Weiteres     Quit "_cp437, lists,
           choice.menu, choice.item, "\r");
  return choice;
}

}  // namespace weza::menus
