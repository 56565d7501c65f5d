// Golden screens of the sheet itself and of the boxes shown over it: the welcome screen of both
// editions, the empty sheet, the bracket message and the key help.
#include <gtest/gtest.h>

#include "screens/golden.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// The welcome screen redraws its banner every 0.2 s; 0.4 s of waiting shows the second frame,
// the first one that keeps to the box (the first write is wider).
TEST(SheetScreens, WelcomeAfterTheSecondBannerFrame) {
  Scenario s(editor::kWeza, /*dismiss_welcome=*/false);
  s.idle(400).run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "welcome_weza");
}

TEST(SheetScreens, WelcomeOfTheSingleEdition) {
  Scenario s(editor::kWez, /*dismiss_welcome=*/false);
  s.idle(400).run();
  expect_golden(s.rig.machine.video, "welcome_wez");
}

TEST(SheetScreens, EmptySheetAfterStartUp) {
  Scenario s;
  s.run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "empty_sheet");
}

// A computed sheet: typed text, the yellow results and the line number of the cursor's row.
TEST(SheetScreens, SheetWithResults) {
  Scenario s;
  s.type("Miete 450+120 =").key(key::Enter).key(key::Enter).type("Strom 3*27.5 =");
  s.key(key::Enter).type("Summe Æ =").key(key::F(1)).run();
  expect_golden(s.rig.machine.video, "sheet_with_results");
}

TEST(SheetScreens, BracketMessage) {
  Scenario s;
  s.type("(2+3=").key(key::F(1)).run();
  ASSERT_FALSE(s.ended());
  EXPECT_NE(s.screen().find(" INFO  KLAMMER "), std::string::npos);
  expect_golden(s.rig.machine.video, "bracket_message");
}

// The key help box covers the sheet but its shadow column: a text reaching column 80 shows
// through there, darkened.
TEST(SheetScreens, KeyHelp) {
  Scenario s;
  s.type("Summe 3+4 =").key(key::F(1)).key(key::Home).key(key::End).type("#").key(key::Home);
  s.key(key::Alt('h')).run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "key_help");
}

TEST(SheetScreens, QuitQuestion) {
  Scenario s;
  s.type("2+2 =").key(key::F(1)).key(key::Esc).type("j").run();
  expect_golden(s.rig.machine.video, "quit_question");
}

}  // namespace
}  // namespace weza::test
