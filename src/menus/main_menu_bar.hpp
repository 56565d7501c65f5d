// The main menu on ALT+F1: five pull-down lists under the bar of titles. The lists and what a
// choice does are the editor's (its command table); this only shows them and returns the choice.
#pragma once

#include <vector>

#include "core/text.hpp"
#include "uilib/library.hpp"

namespace weza::menus {

// The chosen list (1..5 from the left) and item (from the top, separators not counted).
struct MenuChoice {
  int menu = 1;
  int item = 1;
};

class MainMenuBar {
 public:
  explicit MainMenuBar(uilib::Library& lib) : lib_(lib) {}
  // Runs the menu on the cleared screen; lists holds one "#"-terminated list per title.
  MenuChoice choose(const std::vector<Text>& lists);

 private:
  uilib::Library& lib_;
};

}  // namespace weza::menus
