// Scenario tests of the editor: start-up, welcome screen, typing, the cursor keys, scrolling,
// the bars and leaving the program.
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Nothing is typed here, so these checks fix the state that later scenarios start from: blank
// sheet rows 2 to 24, cursor at row 2, column 1.
TEST(StartUp, SheetBarsAndCursorAfterTheWelcomeKey) {
  Scenario s;
  s.run();
  EXPECT_EQ(s.row(1).substr(0, 76),
            " RECHNEN SPEICHERN LADEN  !  NEU  ?  RUND EINH WEGDRUCK HILFE DRUCK  ZEILE 1");
  EXPECT_EQ(s.row(25),
            "  MENÜ MIT ALT+F1 AUFRUFEN  -  KURZTASTENHILFE MIT ALT+H  -  RUNDEN IST AUS     ");
  // The streamed column number names the failing cell, since the attribute values alone would not
  // tell which of the 80 it was.
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(s.attr({Row{1}, Col{c}}), 0x3F) << c;
    EXPECT_EQ(s.attr({Row{25}, Col{c}}), 0x3F) << c;
  }
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(s.row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_TRUE(s.rig.machine.video.cursor_visible());
  // Colour 0 shows as blue and colour 7 as bright white.
  EXPECT_EQ(s.rig.machine.video.palette(0), 1);
  EXPECT_EQ(s.rig.machine.video.palette(7), 15);
}

TEST(Welcome, SecondFrameStaysInsideTheBox) {
  Scenario s(editor::kWeza, /*dismiss_welcome=*/false);
  s.idle(400).run();  // two frames, then the script ends while the banner waits
  auto& v = s.rig.machine.video;
  EXPECT_EQ(v.at({Row{2}, Col{11}}).ch, 0xBA);
  EXPECT_EQ(v.at({Row{2}, Col{67}}).ch, 0xBA);  // the box edge redrawn by the second frame
  // The right edge is at column 67, so anything left here would be text that ran past the box and
  // was not cleared.
  for (int c = 68; c <= 76; ++c) EXPECT_EQ(v.at({Row{2}, Col{c}}).ch, ' ') << c;
  EXPECT_EQ(v.at({Row{2}, Col{12}}).ch, ' ');
  EXPECT_EQ(v.at({Row{2}, Col{13}}).ch, 'W');  // scrolled one to the left: " W E Z A"
  // The length 33 counts bytes: the greeting has 32 characters, and the ü takes two bytes in
  // UTF-8.
  EXPECT_EQ(s.row(5).substr(10, 33), "W E Z  wünscht einen guten Tag !");
  EXPECT_FALSE(v.cursor_visible());
}

// Sixty-four columns starting at 12 end at 12 + 64 - 1 = 75, so column 76 is the first one the
// frame must leave blank.
TEST(Welcome, FirstFrameIsSixtyFourWide) {
  Scenario s(editor::kWez, false);
  s.idle(200).run();
  // After one frame the banner reaches column 75 and covers the box edge at 67.
  auto& v = s.rig.machine.video;
  EXPECT_EQ(v.at({Row{2}, Col{12}}).ch, ' ');
  EXPECT_EQ(v.at({Row{2}, Col{14}}).ch, 'W');
  EXPECT_NE(v.at({Row{2}, Col{67}}).ch, 0xBA);
  EXPECT_EQ(v.at({Row{2}, Col{76}}).ch, ' ');
}

// The 7 is spent on closing the welcome screen. Both the stored text and the screen row are
// checked, because a character could land in one without the other.
TEST(Welcome, TheKeyDoesNotReachTheSheet) {
  Scenario s(editor::kWeza, false);
  s.type("7").run();
  EXPECT_EQ(s.display(81, 1), " ");
  EXPECT_EQ(s.row(2), std::string(80, ' '));
}

TEST(Typing, BothTextsGetTheCharacters) {
  Scenario s;
  s.type("12+3=").run();
  EXPECT_EQ(s.display(81, 5), "12+3=");
  EXPECT_EQ(s.calc(81, 5), "12+3=");
  EXPECT_EQ(s.row(2).substr(0, 5), "12+3=");
  EXPECT_EQ(s.attr({Row{2}, Col{1}}), 0x1F);
  EXPECT_EQ(s.cursor_col(), 6);
  // Index 74 is column 75. The line number starts at column 76 and counts from 1 at screen row 2,
  // so typing within the row leaves it at 1.
  EXPECT_EQ(s.row(1).substr(74, 3), " 1 ");
}

TEST(Typing, PercentIsHeldAsQuarterInTheCalculationText) {
  Scenario s;
  s.type("5%").run();
  EXPECT_EQ(s.display(81, 2), "5%");
  EXPECT_EQ(s.program.ed.sheet.calc().substr(80, 2), "5\xAC");
}

TEST(Typing, CommaShowsTheNoteAndReachesTheDisplayTextOnly) {
  Scenario open;
  open.type("3,").run();  // the script ends while the note waits for a key
  EXPECT_NE(open.screen().find("Zahlen bitte mit Dezimalpunkt statt Komma schreiben !"),
            std::string::npos);
  EXPECT_NE(open.screen().find("INFO  DEZIMALPUNKT"), std::string::npos);
  Scenario s;
  // The x is used up by the note, so the 5 follows the comma directly. The calculation text holds
  // a blank in the comma's place, which keeps both texts aligned column by column.
  s.type("3,x5").run();  // any key (x) closes the note
  EXPECT_EQ(s.display(81, 3), "3,5");
  EXPECT_EQ(s.calc(81, 3), "3 5");
  EXPECT_EQ(s.row(2).substr(0, 3), "3,5");
  // The search is case-sensitive and matches the sentence of the note, not its title in capitals.
  EXPECT_EQ(s.screen().find("Dezimalpunkt"), std::string::npos);
}

// Typing on past the window's last cell takes the window down a line, as Down on row 24 does:
// the cursor is on the next sheet line's first cell, never over the status line.
TEST(Typing, PastTheLastCellOfTheWindowTheSheetScrolls) {
  Scenario s;
  s.key(key::End).type("ab").run();
  EXPECT_EQ(s.display(1920, 2), "ab");
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 2);
  EXPECT_EQ(s.cells({Row{23}, Col{80}}, 1), "a");
  EXPECT_EQ(s.cells({Row{24}, Col{1}}, 1), "b");
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 4), " 24 ");
}

// A line typed across row 24, column 80 is saved as it was typed, and shows so: the window
// follows the typing down, nothing runs onto the status line.
TEST(Typing, ALineTypedAcrossTheWindowsEndIsSavedAsTyped) {
  TempDir dir;
  Scenario s;
  s.in(dir).go(24, 75).type("Butter 2.29 + Brot 3.50 =").run();
  EXPECT_EQ(s.display(pos(23, 75), 25), "Butter 2.29 + Brot 3.50 =");
  EXPECT_EQ(s.cells({Row{23}, Col{75}}, 6), "Butter");
  EXPECT_EQ(s.cells({Row{24}, Col{1}}, 19), " 2.29 + Brot 3.50 =");
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
  s.key(key::F(2)).type("J\rzeile.wez\r").run();
  Scenario t;
  t.in(dir).key(key::F(3)).type("J\rzeile.wez\r").run();
  EXPECT_EQ(t.display(pos(23, 75), 25), "Butter 2.29 + Brot 3.50 =");
  EXPECT_EQ(t.calc(pos(23, 75), 25), "Butter 2.29 + Brot 3.50 =");
}

// The date and the file name written across the window's end go on in the next line, which the
// window scrolls into view; the status line stays whole.
TEST(Typing, ADateAcrossTheWindowsEndScrollsAsTyping) {
  Scenario s;
  s.go(24, 75).key(key::AltF(7)).run();
  const std::string date = cp437::to_utf8(s.program.typing.date_text());
  EXPECT_EQ(s.display(pos(23, 75), 10), date);
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cells({Row{23}, Col{75}}, 6) + s.cells({Row{24}, Col{1}}, 4), date);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 5);
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
}

// A character or symbol written at column 80 takes the cursor to the next row, and the bar
// shows that row's line number, also for the keys that otherwise leave the number alone.
TEST(Typing, PastColumn80TheLineNumberFollowsTheCursor) {
  for (const std::string& k : {std::string("a"), std::string("%"), key::F(7), key::Alt('s')}) {
    Scenario s;
    s.go(5, 80).key(k).run();
    EXPECT_EQ(s.cursor_row(), 6) << cp437::to_utf8(k);
    EXPECT_EQ(s.cursor_col(), 1) << cp437::to_utf8(k);
    EXPECT_EQ(s.cells({Row{1}, Col{75}}, 4), " 5  ") << cp437::to_utf8(k);
  }
}

TEST(Typing, RowTwoColumnOneIsPosition81AndRow24Column80Is1920) {
  Scenario s;
  s.type("q").key(key::End).type("z").run();
  EXPECT_EQ(s.display(81, 1), "q");
  EXPECT_EQ(s.calc(1920, 1), "z");
}

// One case: the cursor is placed at row and col, key is pressed once, and to_row and to_col are
// where it must end. The name becomes part of the test name, so it must be unique and free of
// blanks.
struct Move {
  const char* name;
  int row, col;
  std::string key;
  int to_row, to_col;
};

// GoogleTest finds this overload through the namespace of Move. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const Move& c, std::ostream* os) {
  *os << c.name;
}

class Movement : public ::testing::TestWithParam<Move> {};

TEST_P(Movement, KeyMovesTheCursor) {
  const Move& m = GetParam();
  Scenario s;
  s.go(m.row, m.col).key(m.key).run();
  EXPECT_EQ(s.cursor_row(), m.to_row);
  EXPECT_EQ(s.cursor_col(), m.to_col);
}

// Some limits are not the edge of the screen. Tab from column 62 goes to the next row although 62
// + 10 = 72 would fit, PgDn stops at row 23, and Enter returns to the top from row 23 but goes on
// to row 25 from row 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, Movement,
    ::testing::Values(Move{"BackspaceAtTopLeftGoesToTheHeaderRow", 2, 1, key::Backspace, 1, 80},
                      Move{"LeftAtTopLeftStays", 2, 1, key::Left, 2, 1},
                      Move{"RightToColumn80", 10, 79, key::Right, 10, 80},
                      Move{"RightWrapsToNextRow", 10, 80, key::Right, 11, 1},
                      Move{"RightStaysAtRow24Column80", 24, 80, key::Right, 24, 80},
                      Move{"LeftWrapsToPreviousRow", 10, 1, key::Left, 9, 80},
                      Move{"PageDownFromRow20", 20, 5, key::PgDn, 23, 5},
                      Move{"PageUpFromRow5", 5, 5, key::PgUp, 2, 5},
                      Move{"EnterOnRow23ReturnsToTop", 23, 7, key::Enter, 2, 1},
                      Move{"EnterOnRow10", 10, 7, key::Enter, 11, 1},
                      Move{"EnterOnRow24", 24, 7, key::Enter, 25, 1},
                      Move{"TabTenColumns", 5, 1, key::Tab, 5, 11},
                      Move{"TabFromColumn62ToNextRow", 5, 62, key::Tab, 6, 1},
                      Move{"HomeToTop", 12, 40, key::Home, 2, 1},
                      Move{"EndToBottom", 12, 40, key::End, 24, 80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scrolling, FirstAndSecondScrollDown) {
  Scenario s;
  s.key(key::End).key(key::Down).run();
  auto& ed = s.program.ed;
  EXPECT_EQ(ed.window.sheet_depth, 25);
  EXPECT_EQ(ed.window.top_line, 2);
  EXPECT_EQ(ed.sheet.calc().size(), 2000u);
  EXPECT_EQ(ed.file.scroll_counter, 1);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.row(1).substr(74, 4), " 24 ");
  s.key(key::Down).run();
  EXPECT_EQ(ed.window.sheet_depth, 26);
  EXPECT_EQ(ed.window.top_line, 3);
  EXPECT_EQ(ed.sheet.calc().size(), 2080u);
  EXPECT_EQ(ed.sheet.display().size(), 2080u);
  EXPECT_EQ(ed.sheet.result().size(), 2000u);  // only the calculation text's length is tested
}

TEST(Scrolling, UpAfterDownKeepsDepthAndLengths) {
  Scenario s;
  s.key(key::End).key(key::Down).key(key::Down).key(key::Home).key(key::Up).run();
  auto& ed = s.program.ed;
  EXPECT_EQ(ed.window.top_line, 2);
  EXPECT_EQ(ed.window.sheet_depth, 26);
  EXPECT_EQ(ed.sheet.calc().size(), 2080u);
  EXPECT_EQ(ed.file.scroll_counter, 2);
  s.key(key::End).key(key::Down).run();  // back to top line 3: no second growth
  EXPECT_EQ(ed.window.top_line, 3);
  EXPECT_EQ(ed.sheet.calc().size(), 2080u);
  EXPECT_EQ(ed.file.scroll_counter, 3);
}

TEST(Scrolling, TypedTextScrollsWithTheWindow) {
  Scenario s;
  // "x" typed at row 24, column 80 takes the window one line down itself.
  s.key(key::End).type("x").key(key::Home).type("top").key(key::End);
  for (int i = 0; i < 3; ++i) s.key(key::Down);
  s.run();
  // "x" at position 1920 (sheet line 23) is on screen row 23 - 5 + 2 = 20 with top line 5.
  EXPECT_EQ(s.program.ed.window.top_line, 5);
  EXPECT_EQ(s.row(20).substr(79, 1), "x");
  EXPECT_EQ(s.row(2).substr(0, 3), "   ");
}

TEST(Keys, AnExtendedKeyOutsideTheTableBeeps) {
  // Shift+F1 is no such key: it is ALT+F1's second way in (shift_function_keys_test.cpp).
  for (const std::string& k : {key::CtrlF(5), key::ext(scan::kShiftF11), key::ext(scan::kAlt1)}) {
    Scenario s;
    s.type("ab").key(k).run();
    EXPECT_EQ(s.bells(), 1);
    EXPECT_EQ(s.display(81, 2), "ab");
  }
}

TEST(Leaving, TheQuestionAtTheBottom) {
  Scenario s;
  s.type("12").key(key::Esc).type("J").run();
  // The 45 cells are the question, a blank and the echoed J at column 54. Enter has not been
  // pressed, so the answer is still open.
  EXPECT_EQ(s.cells({Row{23}, Col{10}}, 45), "Wollen Sie W E Z wirklich verlassen (J/N) ? J");
  EXPECT_EQ(s.row(24), std::string(79, ' ') + " ");
}

TEST(Leaving, YesEndsWithTheFarewell) {
  Scenario s;
  s.type("12").key(key::Esc).type("J").key(key::Enter).run();
  EXPECT_TRUE(s.ended());
  EXPECT_EQ(s.program.farewell(), "Schade .... bis bald !");
  EXPECT_EQ(s.row(1).substr(0, 22), "Schade .... bis bald !");
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(s.row(r), std::string(80, ' '));
  // Start-up set this palette entry to 1; leaving must put it back to 0.
  EXPECT_EQ(s.rig.machine.video.palette(0), 0);
}

TEST(Leaving, OnlySingleLettersMeanYes) {
  for (const char* answer : {"ja", "N", "", "jj"}) {
    Scenario s;
    // With the empty answer, type adds no key, so Enter alone is tested as a refusal.
    s.type("7+1=").key(key::Esc).type(answer).key(key::Enter).run();
    EXPECT_FALSE(s.ended()) << answer;
    // The sheet is redrawn and computed again.
    EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "7+1=   8 ") << answer;
  }
  // Capital J is covered by the farewell test above.
  for (const char* answer : {"j", "y", "Y"}) {
    Scenario s;
    s.key(key::Esc).type(answer).key(key::Enter).run();
    EXPECT_TRUE(s.ended()) << answer;
  }
}

}  // namespace
}  // namespace weza::test
