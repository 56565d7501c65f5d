// The switches shown on the bars: RUNDEN (ALT+R), WEGDRUCK (ALT+F2), the bars hidden (ALT+F) and
// painted again (CTRL+F3). Each leaves the cursor where the user was (row 2, column 1 from the
// header bar), its line number shown.
#pragma once

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class BarSwitches {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetScreen& screen;
  };
  explicit BarSwitches(Context c) : c_(c) {}

  Next toggle_rounding();
  Next toggle_wegdruck();
  Next repaint_bars();
  Next hide_bars();

 private:
  Context c_;
};

}  // namespace weza::editor
