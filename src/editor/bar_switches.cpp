// The switches of the bars (see bar_switches.hpp).
#include "editor/bar_switches.hpp"

namespace weza::editor {

// Redrawing the bars alone would leave the cursor on row 2 under the line number of the row it
// came from: the cursor goes back to the user's cell.
Next BarSwitches::toggle_rounding() {
  c_.ed.options.rounding = engine::toggled(c_.ed.options.rounding);
  return repaint_bars();
}

Next BarSwitches::repaint_bars() {
  if (!c_.ed.modes.bars_hidden) {
    c_.screen.redraw_bars();
    c_.screen.place_cursor_on_sheet(c_.screen.user_cell());
  }
  return Next::MainLoop;
}

Next BarSwitches::toggle_wegdruck() {
  c_.ed.options.wegdruck = engine::toggled(c_.ed.options.wegdruck);
  c_.screen.redraw_bars();
  c_.screen.place_cursor_on_sheet(c_.screen.user_cell());
  return Next::MainLoop;
}

Next BarSwitches::hide_bars() {
  auto& con = c_.m.console;
  c_.ed.modes.bars_hidden = true;
  con.locate({Row{25}, Col{1}});
  con.print(blanks(80));
  con.locate({Row{1}, Col{1}});
  con.print(blanks(80));
  con.locate({Row{1}, Col{1}});
  c_.screen.show_line_number();
  return Next::MainLoop;
}

}  // namespace weza::editor
