// What the user types after a command goes where the cursor shows: after the help box, the
// help's Zurück and Datei/Drucken the cursor is back on the sheet, never left on the header row
// where a character would be stored unseen in sheet line 0. The prompts and switches keep the
// screen whole and the status line true.
#include <gtest/gtest.h>

#include <tuple>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

TEST(NoHiddenEdits, ACharacterTypedAfterTheHelpBoxLandsOnTheSheet) {
  Scenario s;
  // 1+1=, F1, the first help topic, Esc closes its box, then 5 and F1 again.
  s.type("1+1=").key(key::F(1)).key(key::Alt('q')).key(key::Enter).key(key::Esc);
  s.type("5").key(key::F(1)).run();
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));  // sheet line 0 untouched
  EXPECT_EQ(s.calc(1, 80), std::string(80, ' '));
  // The 5 stands where the cursor was when the help was called: behind the result on row 2.
  EXPECT_EQ(s.display(81, 9), "1+1=    5");
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 8), "1+1=   2");
  EXPECT_EQ(s.row(2).find("52"), std::string::npos);
}

TEST(NoHiddenEdits, TheCursorComesBackToTheCellOfTheCommandsKey) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
  } cases[] = {
      {"help topic", {key::Alt('q'), key::Enter, " "}},
      {"help Zurueck", {key::Alt('q'), key::Right, key::Up, key::Enter}},
      {"menu Drucken", {key::AltF(1), key::Down, key::Down, key::Down, key::Down, key::Enter}},
      {"menu Zurueck", {key::AltF(1), key::Left, key::Up, key::Enter}},
      {"block menu Zurueck", {key::CtrlF(2), key::Right, key::Enter}},
  };
  for (const auto& c : cases) {
    Scenario s;
    s.go(7, 12);
    for (const auto& k : c.keys) s.key(k);
    s.type("z").run();
    EXPECT_EQ(s.display(pos(6, 12), 1), "z") << c.name;
    EXPECT_EQ(s.display(1, 80), std::string(80, ' ')) << c.name;
    EXPECT_EQ(s.cells({Row{7}, Col{12}}, 1), "z") << c.name;
    EXPECT_EQ(s.cells({Row{1}, Col{75}}, 3), " 6 ") << c.name;
  }
}

// With the cursor on row 25 (End, Enter), a command of the main menu works on the cursor's cell,
// as its key does: in the sheet line under the status line, which the window scrolls into view,
// never on row 2.
TEST(NoHiddenEdits, AMenuCommandFromRow25WorksAtTheCursorsCell) {
  const auto prepared = [](Scenario& s) -> Scenario& {
    // Sheet line 1 on row 2; sheet line 24 under the status line (ALT+D on row 24 pushes it).
    s.type("erste Zeile").go(24, 1).type("unter dem Fenster").go(24, 1).key(key::Alt('d'));
    return s.key(key::End).key(key::Enter);
  };
  Scenario s;
  choose_from_main_menu(prepared(s), 2, 2).run();  // Zeilen / Zeile entfernen
  EXPECT_EQ(s.display(pos(1, 1), 11), "erste Zeile");
  EXPECT_EQ(s.display(pos(24, 1), 80), std::string(80, ' '));
  EXPECT_EQ(s.program.ed.window.top_line, 2);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
  // The symbols of Funktionen and Weiteres land at the cursor's column of that line.
  for (const auto& [menu, item, symbol] : {std::tuple{3, 3, "π"}, std::tuple{3, 6, "√"},
                                           std::tuple{4, 1, "α"}, std::tuple{4, 3, "Γ"}}) {
    Scenario t;
    prepared(t);
    for (int c = 1; c < 10; ++c) t.key(key::Right);
    choose_from_main_menu(t, menu, item).run();
    EXPECT_EQ(t.display(pos(1, 1), 11), "erste Zeile") << symbol;
    const std::string line = std::string("unter dem") + symbol + "Fenster";
    EXPECT_EQ(t.display(pos(24, 1), 17), line) << symbol;
    EXPECT_EQ(t.cells({Row{24}, Col{1}}, 17), line) << symbol;
  }
}

TEST(NoHiddenEdits, FromTheHeaderBarTheCommandReturnsToRowTwoColumnOne) {
  Scenario s;
  s.type("abc").key(key::CtrlF(4)).key(key::Left).key(key::Left).key(key::Enter);  // HILFE
  s.key(key::Enter).key(key::Esc).type("x").run();
  EXPECT_EQ(s.display(81, 3), "xbc");
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
}

TEST(NoHiddenEdits, TypingOnTheHeaderBarAfterMovingThereWritesNothing) {
  Scenario s;
  s.key(key::Up).type("Q").run();  // Up from row 2, column 1: RECHNEN, cursor at column 9
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
  EXPECT_EQ(s.bells(), 1);
  // The same from the bar of a scrolled sheet, whose row 1 lies over sheet line 2.
  Scenario scrolled;
  scrolled.key(key::End).key(key::Down).key(key::Down).key(key::CtrlF(4)).type("Q").run();
  EXPECT_EQ(scrolled.display(1, 2080), std::string(2080, ' '));
  EXPECT_EQ(scrolled.bells(), 1);
}

TEST(WholeScreenAfterPrompts, ARefusedPlaceholderReplyDoesNotScrollTheScreen) {
  Scenario s;
  s.type("!*2=").key(key::F(4)).type("abc\r").run();  // refused; the script ends at the prompt
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 4), "!*2=");
  EXPECT_EQ(s.cells({Row{23}, Col{10}}, 27), "Korrigieren Sie die Eingabe");
  EXPECT_EQ(s.cells({Row{24}, Col{10}}, 22), "Platzhalter  (!) =  ? ");
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
  Scenario t;
  t.type("!*2=").key(key::F(4)).type("abc\r5\r ").run();
  EXPECT_EQ(t.cells({Row{2}, Col{1}}, 9), "!*2=   10");
  EXPECT_EQ(t.row(23), std::string(80, ' '));
  EXPECT_EQ(t.row(1).substr(0, 8), " RECHNEN");
}

// The placeholder question takes one number, blanks around it but none inside ("1 2" would read
// as 12); an empty reply keeps the value. wezcalc's --set takes the same through the same check.
TEST(WholeScreenAfterPrompts, ThePlaceholderQuestionTakesOneNumber) {
  struct Case {
    const char* replies;  // each ends with Enter; the last is taken
    bool refused_first;
    const char* row2;
  } cases[] = {
      {"12\r", false, "!*2=   24"},    {" 5 \r", false, "!*2=   10"},
      {"\r", false, "!*2=   2 "},      {"1 2\r3\r", true, "!*2=   6 "},
      {"- 5\r4\r", true, "!*2=   8 "}, {"5 .5\r2\r", true, "!*2=   4 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replies);
    Scenario refused;
    const std::string first(c.replies, std::string_view(c.replies).find('\r') + 1);
    refused.type("!*2=").key(key::F(4)).type(first).run();
    EXPECT_EQ(refused.cells({Row{23}, Col{10}}, 27) == "Korrigieren Sie die Eingabe",
              c.refused_first);
    Scenario s;
    s.type("!*2=").key(key::F(4)).type(std::string(c.replies) + " ").run();
    EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), c.row2);
  }
}

TEST(WholeScreenAfterPrompts, TheStatusLineTellsTheRoundingAfterTheBarsCameBack) {
  Scenario s;
  s.type("1=").key(key::Alt('f')).key(key::F(1)).key(key::Alt('r')).run();
  EXPECT_EQ(s.program.ed.options.rounding, engine::Rounding::On);
  EXPECT_EQ(s.cells({Row{25}, Col{73}}, 8), "AN      ");
  Scenario hidden;
  hidden.key(key::Alt('f')).key(key::Alt('r')).run();  // while the bars are hidden, none is shown
  EXPECT_EQ(hidden.row(25), std::string(80, ' '));
}

TEST(WholeScreenAfterPrompts, CompletingABlockKeepsTheCursorAndItsLineNumber) {
  Scenario s;
  s.type("hello").go(9, 2).key(key::CtrlF(1)).key(key::Right).key(key::Right).key(key::CtrlF(1));
  s.run();
  EXPECT_EQ(s.cursor_row(), 9);
  EXPECT_EQ(s.cursor_col(), 5);  // marking the first cell moved it one to the right
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 3), " 8 ");
}

}  // namespace
}  // namespace weza::test
