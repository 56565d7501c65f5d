// The pull-down menu engine: a bar of titles on row 1, one box under the selected title, moved
// through with arrow keys, title letters and item hotkeys; returns the chosen menu and item.
// The main menu, the help menu and the block menu all run through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

namespace weza::menus {

// The engine's colours and frame style, chosen once at start-up; each setter returns the
// previous value.
struct MenuColours {
  std::uint8_t bar = 112;            // the bar text and unselected titles
  std::uint8_t title_highlight = 7;  // the selected title
  std::uint8_t frame = 116;          // the box frame and the separator lines
  std::uint8_t item = 112;           // the inside of the box and unselected items
  std::uint8_t item_highlight = 7;   // the selected item
  int frame_style = 1;               // "╓╖╙╜─║"

  // The colour or the monochrome defaults, stored through the setters.
  void initialise(bool monochrome);

  std::uint8_t set_bar(std::uint8_t v) { return std::exchange(bar, v); }
  std::uint8_t set_title_highlight(std::uint8_t v) { return std::exchange(title_highlight, v); }
  std::uint8_t set_frame(std::uint8_t v) { return std::exchange(frame, v); }
  std::uint8_t set_item(std::uint8_t v) { return std::exchange(item, v); }
  std::uint8_t set_item_highlight(std::uint8_t v) { return std::exchange(item_highlight, v); }
  int set_frame_style(int v) { return std::exchange(frame_style, v); }
};

// The colours the engine uses on a display of this kind.
MenuColours menu_colours(bool monochrome);

// Splits a "#"-terminated item list into its rows; a row "-" is a separator. Text after the last
// "#" is not an item.
std::vector<Text> split_items(std::string_view list);

// Runs the menu with menu 1 open: bar is the titles (each a run of non-blanks), items one
// "#"-terminated list per title in bar order. Returns the key that closed the menu (Enter for an
// item chosen with Enter or its hotkey, else the end key); menu and item receive the menu number
// and the item number, which does not count separators.
std::string run_menu(uilib::Library& lib, const MenuColours& colours, std::string_view bar,
                     const std::vector<Text>& items, int& menu, int& item,
                     std::string_view end_keys);
// The same in the colours chosen for the library's display.
std::string run_menu(uilib::Library& lib, std::string_view bar, const std::vector<Text>& items,
                     int& menu, int& item, std::string_view end_keys);

// The screen under a pull-down menu: cleared, rows 1 to 22 in colour 3, text colour 15.
void clear_for_menu(platform::Machine& m);

}  // namespace weza::menus
