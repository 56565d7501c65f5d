// The sheet on the screen: the sheet window (rows 2..24) painted from the display text, the
// header bar and status line, the line number, scrolling down, the block highlight, the
// questions at the bottom, and the memory of the screen at the moment the running command's key
// came, which a command that ends without a change gives back.
#pragma once

#include <array>
#include <string_view>

#include "core/next.hpp"
#include "core/screen_pos.hpp"
#include "editor/command_id.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

// J, j, Y or y.
bool is_yes(std::string_view answer);

// What a cursor row is to the sheet: the one rule for the two rows outside the sheet window.
// Rows 2 to 24 are the window. Row 25 lies over the sheet line below it, hidden under the
// status line (Enter on row 24 and Tab reach it). Row 1, the header bar, lies over no sheet cell
// that is ever shown: with top line 1 it would be the hidden sheet line 0.
enum class CursorRow { Window, BelowWindow, HeaderBar };
constexpr CursorRow cursor_row_kind(int row) {
  if (row <= 1) return CursorRow::HeaderBar;
  return row >= kRowCount ? CursorRow::BelowWindow : CursorRow::Window;
}

class SheetScreen {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    std::string_view header_text;  // row 1: each header word at its place
    HeaderWordAt wegdruck_word;    // shown inverted while WEGDRUCK is on
  };
  explicit SheetScreen(Context c) : c_(c) {}

  void redraw_sheet();
  // Painting the bars also ends ALT+F's hiding.
  void redraw_bars();
  // The cursor variables read from the console's cursor, and its sheet line shown on row 1.
  void show_line_number();
  Next scroll_down();
  // A blank screen under the bars, the cursor at the top of the sheet.
  void show_new_sheet();

  // Header bar, sheet rows and status line painted from the texts, the cursor visible on the
  // sheet cell where the user was (see user_cell), its line number shown.
  Next back_to_sheet();
  // The screen as it was when the command's key came (results included), when the sheet has
  // not been replaced since; else back_to_sheet. For commands that end without a change.
  Next screen_as_at_key();
  // The same with the cursor given back to another cell.
  Next screen_as_at_key_with_cursor_on(ScreenPos cell);
  void place_cursor_on_sheet(ScreenPos cell);
  // The cell a command gives the cursor back to: where the key of the command was pressed (on
  // the header bar too, where nothing is written), and row 2, column 1 after a header word.
  ScreenPos user_cell() const;
  // The sheet cell the cursor last stood on before the header bar (row 2, column 1 before it
  // ever stood on one).
  ScreenPos cell_left_for_the_bar() const;
  // Before a command that works at the cursor's cell (and before a typed character): on row 25
  // the window scrolls down one line as Down on row 24 does, so that the same cell shows on row
  // 24 with the cursor on it, and the command works there, where its key and its menu entry
  // both see it. A key pressed on the header bar (also the key of a menu opened there) has no
  // cell to work at: false, and nothing is changed.
  bool bring_cursor_cell_into_window();
  // A refused key: the screen and the cursor exactly as when it came.
  void restore_screen_at_key();
  // After typing: a cursor that went past row 24, column 80 (or behind a text written across the
  // window's end) takes the window down with it, as Down on row 24 does, until its cell shows.
  void scroll_to_cursor();

  // The yes/no questions and the prompts stand on the two rows above the status line.
  void clear_bottom_rows();
  bool yes_no_question(std::string_view question);
  Next answered_no();

  // --- the moment of the key ---
  void remember_screen_at_key();
  void restore_file_state_at_key();
  void sheet_replaced();
  void blank_sheet_is_at_key();

 private:
  void paint_block_highlight();

  // The screen and the few things a failed command must give back, as they were when the key of
  // the running command was read.
  struct AtKey {
    std::array<platform::Cell, platform::VideoPage::kCells> cells{};
    platform::VideoPage::Look look;  // when cells was brought up to the page
    ScreenPos cursor{Row{2}, Col{1}};
    ScreenPos sheet_cursor{Row{2}, Col{1}};  // the last cursor of a key pressed off the bar
    Text file_name;
    bool merge_pending = false;
    bool sheet_unchanged = false;  // false once the sheet was replaced or blanked since
  };

  Context c_;
  AtKey at_key_;
};

}  // namespace weza::editor
