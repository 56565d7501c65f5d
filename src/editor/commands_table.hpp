// The command table: one row per command of the sheet, binding its extended key, its place in
// the main menu, its word on the header bar and its line in the key help to one action. The
// key dispatch, the main menu, the header bar's Enter and the key help box are all read from it,
// so a key, its menu entry and its help line cannot drift apart.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/next.hpp"
#include "core/text.hpp"
#include "editor/command_id.hpp"

namespace weza::editor {

class Program;

// What a command does: the entry the loop continues at.
using Action = Next (*)(Program&);

// Whether a separator line stands above a menu item.
enum class Separator { None, Before };
// The screen a menu item's action starts from: the sheet as the user left it (results
// included), or the cleared screen of a file dialog that gives the sheet back itself.
enum class MenuScreen { AsAtKey, Cleared };

struct MenuPlace {
  int menu = 0;  // 1..5 from the left of the bar, 0 for a command outside the menu
  int item = 0;  // from the top of its list, separators not counted
  std::string_view label;
  Separator separator = Separator::None;
  MenuScreen screen = MenuScreen::AsAtKey;
  Action action = nullptr;  // where the menu's form differs from the key's
};

struct HeaderWord {
  std::string_view word;    // empty for a command without a word on the bar
  int col = 0;              // where the word starts on row 1
  Action action = nullptr;  // where Enter on the word differs from the key
};

// The two columns of the key help box: a right half starts at column 47.
enum class HelpHalf { Left, Right };
inline constexpr int kHelpRightCol = 47;
inline constexpr int kHelpLines = 23;  // the heading and 22 lines of commands

struct HelpPlace {
  int line = 0;  // 1..22 below the heading, 0 for a command without a help line
  HelpHalf half = HelpHalf::Left;
  std::string_view text;
};

// Where a command works: wherever the cursor stands, or at the sheet cell under the cursor
// (it writes there, or marks or pastes from there). The editor runs the second kind only on a
// cell the window shows (SheetScreen::bring_cursor_cell_into_window): from row 25 the window
// scrolls to it first, and on the header bar, which lies over no shown cell, it rings the bell.
enum class Works { Anywhere, AtCursorCell };

struct Command {
  CommandId id;
  int key = 0;       // scan code of the extended key, 0 for a command without one
  char control = 0;  // a control character that runs it too (CTRL+Z is 26), 0 for none
  Action action = nullptr;
  Works works = Works::Anywhere;
  MenuPlace menu{};
  HeaderWord header{};
  HelpPlace help{};

  Action menu_action() const { return menu.action != nullptr ? menu.action : action; }
  Action header_action() const { return header.action != nullptr ? header.action : action; }
};

// Every row, in the order of the main menu and then the keys without a menu entry.
std::span<const Command> commands();
// The row of an extended key's scan code, of a menu place, of an id; nullptr when none.
const Command* command_for_key(int scan);
// The row of a control character's key (CTRL with a letter); nullptr when none.
const Command* command_for_control(unsigned char code);
const Command* command_at_menu(int menu, int item);
const Command& command(CommandId id);

// The main menu's item lists, one "#"-terminated list per title of the bar.
const std::vector<Text>& main_menu_lists();
// Row 1's text: each command's header word at its column, then the label of the line number.
const Text& header_bar_text();
// The 23 lines of the key help box.
const std::vector<Text>& key_help_lines();

}  // namespace weza::editor
