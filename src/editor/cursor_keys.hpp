// The cursor keys on the sheet: Backspace, Enter, Tab, the arrows, PgUp/PgDn, Home and End. Up
// from the first sheet row and Right or Left on row 1 step onto the header bar.
#pragma once

#include "core/next.hpp"
#include "editor/header_bar.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class CursorKeys {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetScreen& screen;
    HeaderBar& header;
  };
  explicit CursorKeys(Context c) : c_(c) {}

  Next backspace();
  Next enter();
  Next extended_enter();
  Next tab();
  Next down();
  Next up();
  Next page_down();
  Next page_up();
  Next home();
  Next end();
  Next right();
  Next left();
  // One row of a wheel notch: as Up and Down, but the wheel never steps onto the header bar and
  // never lengthens the sheet. Up stops at row 2 and scrolls while there is sheet above; Down
  // scrolls while there is sheet below.
  Next wheel_up();
  Next wheel_down();
  // Column 1 of the next sheet line (a pasted line end): where that line is below row 24, the
  // sheet scrolls as Down scrolls it there. It never jumps back to the top as Enter does.
  Next next_line_start();

  Next place_cursor_and_restart(ScreenPos cell);

 private:
  // Down from row 24 or below: the sheet scrolls by a line and the cursor stays on row 24, in
  // the column of from.
  Next scroll_at_bottom(ScreenPos from);

  Context c_;
};

}  // namespace weza::editor
