// The mouse wheel on the sheet and in the block menu: three rows a notch as Up and Down would
// move, scrolling at the sheet window's edge over the sheet there is, never onto the header bar;
// one item a notch in a menu.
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

// The wheel scrolls over the sheet there is: down while a sheet line lies below the window, up
// while one lies above it, and no further; it never lengthens the sheet.
TEST(Wheel, ScrollsTheSheetAtTheWindowsEdgeOverTheSheetThereIs) {
  WheelScenario s;
  s.type("oben").go(24, 1).type("unten").run();
  ASSERT_EQ(s.cursor_row(), 24);
  s.wheel(1).run();
  // A new sheet has one line below the window (line 24): one row of the notch scrolls.
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cells({Row{23}, Col{1}}, 5), "unten");
  EXPECT_EQ(s.program.ed.sheet.size(), 2000);
  // A sheet made longer by the keys: the wheel goes down to its last line.
  s.key(key::Down).key(key::Down).key(key::Down).run();
  ASSERT_EQ(s.program.ed.window.top_line, 5);
  s.key(key::Home);
  s.wheel(-1).run();  // three rows up from row 2: the sheet follows
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  s.wheel(8).run();  // 22 rows to row 24, two lines of scrolling
  EXPECT_EQ(s.program.ed.window.top_line, 4);
  s.wheel(2).run();  // one more line below the window, and no further
  EXPECT_EQ(s.program.ed.window.top_line, 5);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.program.ed.sheet.size(), 2240);
  // 24 rows up: 22 take the cursor to row 2, then the sheet follows by two rows.
  s.wheel(-8).run();
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.program.ed.window.top_line, 3);
  EXPECT_EQ(s.cells({Row{22}, Col{1}}, 5), "unten");
}

// Up with the wheel past the top of the sheet stops at row 2: the header bar is the keys' (Up,
// CTRL+F4), and a character typed after the wheel lands on the sheet where the cursor shows.
TEST(Wheel, NeverEntersTheHeaderBar) {
  WheelScenario s;
  s.go(5, 7);
  s.wheel(-4).run();
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 7);
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_NE(s.attr({Row{1}, Col{2}}), 0x34);  // no word highlighted
  s.type("Q").run();
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
  EXPECT_EQ(s.display(pos(1, 7), 1), "Q");
  EXPECT_EQ(s.cells({Row{2}, Col{7}}, 1), "Q");
  EXPECT_EQ(s.bells(), 0);
  // On the bar, reached by the keys, the wheel up stays and the wheel down leaves it as Down.
  s.key(key::CtrlF(4));
  s.wheel(-1).run();
  EXPECT_EQ(s.cursor_row(), 1);
  s.wheel(1).run();
  EXPECT_EQ(s.cursor_row(), 4);
}

// A flood of notches (a stuck wheel, a terminal sending reports without end) is a window's
// height of rows at most: the program is soon waiting again, and the sheet is as long as it was.
TEST(Wheel, AFloodNeitherHangsNorLengthensTheSheet) {
  WheelScenario s;
  s.type("1+1=").run();
  s.wheel(1'000'000).wheel(1'000'000).run();
  EXPECT_EQ(s.program.ed.sheet.size(), 2000);
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cursor_row(), 24);
  s.wheel(-1'000'000).wheel(-1'000'000).wheel(-1'000'000).run();
  EXPECT_EQ(s.program.ed.window.top_line, 1);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.display(81, 4), "1+1=");
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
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
