// The cursor keys (see cursor_keys.hpp).
#include "editor/cursor_keys.hpp"

#include <algorithm>

namespace weza::editor {

// Moves only the console's cursor. MainLoopStart then sets ed.cursor to row 2, column 1, but
// main_loop copies the console's position back into ed.cursor at the next key, so the console's is
// the one that lasts.
Next CursorKeys::place_cursor_and_restart(ScreenPos cell) {
  c_.m.console.locate(cell, platform::CursorVisibility::Shown);
  return Next::MainLoopStart;
}

// Only the cursor moves, no cell is erased. Column 1 wraps to column 80 of the row above, so row
// 2, column 1 leads onto row 1.
Next CursorKeys::backspace() {
  int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  if (r < 2) r = 1;
  if (c > 1) {
    c -= 1;
  } else if (r > 1) {
    r -= 1;
    c = 80;
  }
  // Row 25 takes a second step: column 10 ends at 8.
  if (r == 25 && c > 1) c -= 1;
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next CursorKeys::enter() {
  auto& con = c_.m.console;
  int r = c_.ed.cursor.row;
  if (r > 24) r = 24;
  con.locate({Row{r + 1}, Col{1}}, platform::CursorVisibility::Shown);
  c_.screen.show_line_number();
  if (con.row() == 24) con.locate({Row{2}, Col{1}});
  return Next::MainLoopStart;
}

Next CursorKeys::extended_enter() {
  // On row 1 the loop resets the previous task's end to 0 instead of moving the cursor down.
  if (c_.ed.cursor.row == 1) return Next::EndOfCalculation;
  int r = c_.ed.cursor.row;
  if (r > 24) r = 24;
  return place_cursor_and_restart({Row{r + 1}, Col{1}});
}

Next CursorKeys::tab() {
  int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  if (r < 2) r = 1;
  if (c < 72 && r < 25) c += 10;
  // Column 61 has become 71 and stays there; 62 has become 72, counts as 80 and wraps to the next
  // row.
  if (c >= 72) c = 80;
  if (c == 80 && r < 25) {
    r += 1;
    c = 1;
  }
  // Also reached after a wrap from row 24, which therefore ends at row 25, column 11.
  if (r >= 25 && c < 70) c += 10;
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next CursorKeys::scroll_at_bottom(ScreenPos from) {
  c_.m.console.locate({Row{from.row + 1}, Col{from.col}});
  c_.screen.show_line_number();
  return c_.screen.scroll_down();
}

Next CursorKeys::down() {
  const int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  if (r >= 24) return scroll_at_bottom({Row{r}, Col{c}});
  // Clears the word highlighted on row 1 before the cursor leaves it.
  if (r == 1) c_.screen.redraw_bars();
  return place_cursor_and_restart({Row{r + 1}, Col{c}});
}

Next CursorKeys::next_line_start() {
  const int r = c_.ed.cursor.row;
  if (r <= 1) c_.screen.redraw_bars();  // off the header bar, as Down leaves it
  if (r < 24) return place_cursor_and_restart({Row{std::max(r, 1) + 1}, Col{1}});
  // Row 25's line is the one below row 24: it scrolls onto row 24 first, as Down brings it.
  if (r > 24) scroll_at_bottom({Row{r}, Col{1}});
  return scroll_at_bottom({Row{24}, Col{1}});
}

Next CursorKeys::up() {
  auto& ed = c_.ed;
  const int r = ed.cursor.row, c = ed.cursor.col;
  if (r <= 2 && ed.window.top_line == 1) {
    // highlight_right looks the word up by ed.cursor, not by the console, so the row is stored
    // first and the column kept.
    ed.cursor.row = 1;
    return c_.header.highlight_right();
  }
  if (r <= 2) {
    // The cursor may come from row 1 with the window scrolled; it lands on row 2 while the window
    // moves up a line.
    ed.cursor.row = 2;
    ed.window.top_line -= 1;
    c_.screen.show_line_number();
    c_.screen.redraw_sheet();
    c_.m.console.locate({Row{2}, Col{c}}, platform::CursorVisibility::Shown);
    return Next::MainLoop;
  }
  return place_cursor_and_restart({Row{r - 1}, Col{c}});
}

Next CursorKeys::page_down() {
  int r = c_.ed.cursor.row;
  // Stops at row 23 and never scrolls: 10 goes to 17, 20 to 23.
  if (r > 16) r = 16;
  return place_cursor_and_restart({Row{r + 7}, Col{c_.ed.cursor.col}});
}

Next CursorKeys::page_up() {
  int r = c_.ed.cursor.row;
  // Rows above 10 count as 11 and so land on row 2.
  if (r < 10) r = 11;
  return place_cursor_and_restart({Row{r - 9}, Col{c_.ed.cursor.col}});
}

Next CursorKeys::home() {
  // The window's top row, whatever sheet line it shows; nothing scrolls.
  return place_cursor_and_restart({Row{2}, Col{1}});
}

Next CursorKeys::end() {
  return place_cursor_and_restart({Row{24}, Col{80}});
}

Next CursorKeys::right() {
  int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  if (r < 2) r = 1;
  if (c < 80 && r <= 24) {
    c += 1;
  } else if (c == 80 && r < 24) {
    r += 1;
    c = 1;
  }
  if (r >= 25 && c < 80) c += 1;
  // A second step on the bar clears gaps between words: from 61, column 62 belongs to none, 63 to
  // Print.
  if (r == 1 && c < 80) {
    c_.ed.cursor.row = r;
    c_.ed.cursor.col = c + 1;
    return c_.header.highlight_right();
  }
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next CursorKeys::left() {
  int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  if (r < 2) r = 1;
  if (c <= 1 && r > 2) {
    r -= 1;
    c = 80;
  } else if (c > 1 && r > 0) {
    c -= 1;
  }
  if (r == 25 && c > 1) c -= 1;
  if (r == 1) {
    // Jumps back into an earlier word: 20 became 19 and now 12, which is Save. From 9 it goes
    // round to 74, which highlights Print.
    c = c >= 10 ? c - 7 : 74;
    c_.ed.cursor.row = r;
    c_.ed.cursor.col = c;
    return c_.header.highlight_left();
  }
  return place_cursor_and_restart({Row{r}, Col{c}});
}

// On the header bar (reached by the keys) the wheel goes down as Down does and up not at all.
Next CursorKeys::wheel_up() {
  const auto& ed = c_.ed;
  const bool at_top = ed.cursor.row == 2 && ed.window.top_line == 1;
  if (at_top || cursor_row_kind(ed.cursor.row) == CursorRow::HeaderBar) return Next::MainLoop;
  return up();
}

// The sheet ends with its texts: the wheel scrolls only while a sheet line lies below row 24.
Next CursorKeys::wheel_down() {
  const auto& ed = c_.ed;
  if (ed.cursor.row < kRowCount - 1) return down();
  const int line_below_window = ed.window.top_line + kRowCount - 2;  // 0-based; row 25's line
  if ((line_below_window + 1) * kColumnCount > ed.sheet.size()) return Next::MainLoop;
  return down();
}

}  // namespace weza::editor
