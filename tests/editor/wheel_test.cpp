// The mouse wheel on the sheet and in the block menu: three rows a notch as Up and Down would
// move, scrolling at the sheet window's edge; one item a notch in a menu.
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct WheelScenario : Scenario {
  WheelScenario() { rig.machine.mouse.set_installed(true); }
  WheelScenario& wheel(int notches) {
    rig.front.push(headless::MouseWheelStep{notches});
    return *this;
  }
};

TEST(Wheel, ANotchMovesThreeRowsOnTheSheet) {
  WheelScenario s;
  s.key(key::Right).key(key::Right).run();
  ASSERT_EQ(s.cursor_row(), 2);
  s.wheel(1).run();
  EXPECT_EQ(s.cursor_row(), 5);
  EXPECT_EQ(s.cursor_col(), 3);  // the column stays, as with Down
  s.wheel(2).run();
  EXPECT_EQ(s.cursor_row(), 11);
  s.wheel(-1).run();
  EXPECT_EQ(s.cursor_row(), 8);
}

TEST(Wheel, ScrollsTheSheetAtTheWindowsEdge) {
  WheelScenario s;
  s.type("oben").go(24, 1).type("unten").run();
  ASSERT_EQ(s.cursor_row(), 24);
  s.wheel(1).run();
  EXPECT_EQ(s.program.ed.window.top_line, 4);  // three rows further down the sheet
  EXPECT_EQ(s.cells({Row{21}, Col{1}}, 5), "unten");
  // 24 Up: 22 take the cursor to row 2, then the sheet follows by two rows.
  s.wheel(-8).run();
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cells({Row{23}, Col{1}}, 5), "unten");
}

TEST(Wheel, MovesTheBlockMenuSelectionOneItemANotch) {
  WheelScenario s;
  s.type("abcdefgh");
  s.go(2, 2).key(key::CtrlF(1));
  s.go(2, 4).key(key::CtrlF(1));
  s.run();
  ASSERT_EQ(s.rig.front.clipboard.size(), 1u);
  // Two notches down from Ausschneiden is Kopieren, which pastes the block at the cursor.
  s.go(5, 1).key(key::CtrlF(2));
  s.wheel(2).key(key::Enter).run();
  EXPECT_EQ(s.rig.front.clipboard.size(), 2u);
  EXPECT_EQ(s.display(pos(4, 1), 3), "bcd");
  EXPECT_EQ(s.display(pos(1, 1), 8), "abcdefgh");  // not cut
}

}  // namespace
}  // namespace weza::test
