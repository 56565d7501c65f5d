// The header bar's column tables, case by case: what Enter runs at each column of row 1, and where
// Right and Left land at the first and last column of each of their ranges and in their gaps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Puts the cursor on row 1, column col: Backspace from row 2, column 1 goes to row 1, column 80,
// and each further Backspace one column left (it only moves the cursor).
Scenario& to_bar_column(Scenario& s, int col) {
  // Home comes first because Backspace reaches the header row only from row 2, column 1.
  s.key(key::Home).key(key::Backspace);
  // This queues 80 - col presses: none for column 80, 79 for column 1. Nothing moves until the
  // caller runs the scenario.
  for (int c = 80; c > col; --c) s.key(key::Backspace);
  return s;
}

// Every command of the bar leaves its own trace; the names of those found after one Enter.
std::vector<std::string> commands_seen(const Scenario& s) {
  // All traces are collected instead of stopping at the first, so a command that ran in addition
  // to the expected one shows up too.
  std::vector<std::string> seen;
  const std::string screen = s.screen();
  const auto shows = [&](const char* text) { return screen.find(text) != std::string::npos; };
  // This trace depends on the caller having typed 2+3= at the top of the sheet; the computed 5
  // then stands in column 8.
  if (s.cells({Row{2}, Col{1}}, 8) == "2+3=   5") seen.push_back("RECHNEN");
  if (shows("wirklich speichern")) seen.push_back("SPEICHERN");
  if (shows("wirklich laden")) seen.push_back("LADEN");
  if (shows("Platzhalter  (!)")) seen.push_back("!");
  if (shows("Projekt wirklich verlassen")) seen.push_back("NEU");
  if (shows("Platzhalter  (?)")) seen.push_back("?");
  // Rounding is read from the program's options and not from the screen. It is off at start-up, so
  // On means that the command ran.
  if (s.program.ed.options.rounding == engine::Rounding::On) seen.push_back("RUND");
  if (shows("Einheit (zB.  DM)")) seen.push_back("EINH");
  // Column 48 is the first letter of the word, which has attribute 0x3F at start-up like the rest
  // of the bar.
  if (s.attr({Row{1}, Col{48}}) == 0x30)
    seen.push_back("WEGDRUCK");  // the word in black: Wegdruck is on
  if (shows("Hilfsdateien")) seen.push_back("HILFE");
  if (!s.rig.printer.lines.empty()) seen.push_back("DRUCK");
  return seen;
}

// The word that Enter runs at a column of row 1.
std::string enter_word(int col) {
  // The ranges join without gaps from 1 to 80, unlike the tables for Right and Left. Column 62,
  // for example, still runs HILFE on Enter although neither arrow key highlights a word there.
  // Columns 69 to 80, under the line number, run RECHNEN.
  const struct {
    int from, to;
    const char* word;
  } ranges[] = {{1, 9, "RECHNEN"}, {10, 19, "SPEICHERN"}, {20, 25, "LADEN"},
                {26, 29, "!"},     {30, 33, "NEU"},       {34, 37, "?"},
                {38, 42, "RUND"},  {43, 47, "EINH"},      {48, 56, "WEGDRUCK"},
                {57, 62, "HILFE"}, {63, 68, "DRUCK"},     {69, 80, "RECHNEN"}};
  for (const auto& r : ranges)
    if (col >= r.from && col <= r.to) return r.word;
  // A column outside 1 to 80 gives an empty name, which commands_seen never reports, so such a
  // case would fail.
  return "";
}

class EnterOnTheBar : public ::testing::TestWithParam<int> {};

TEST_P(EnterOnTheBar, RunsTheCommandOfItsColumn) {
  const int col = GetParam();
  Scenario s;
  // The formula must be typed before the cursor leaves the sheet, or RECHNEN would have nothing to
  // compute and leave no trace.
  s.type("2+3=");
  to_bar_column(s, col).run();
  // These two stop the case if the cursor is misplaced, since Enter would then test some other
  // column.
  ASSERT_EQ(s.cursor_row(), 1);
  ASSERT_EQ(s.cursor_col(), col);
  s.key(key::Enter).run();
  // Comparing with a list of one demands that exactly this command ran and no other.
  EXPECT_EQ(commands_seen(s), std::vector<std::string>{enter_word(col)});
}

// The end of Range is exclusive, so 1 to 81 gives the 80 columns of the row.
INSTANTIATE_TEST_SUITE_P(Columns, EnterOnTheBar, ::testing::Range(1, 81),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Padding to two digits turns 5 into Column05. The subtraction is
                           // unsigned and holds only for numbers of at most two digits; a column
                           // of 100 or more would wrap it round to a huge length.
                           const std::string n = std::to_string(info.param);
                           return "Column" + std::string(2 - n.size(), '0') + n;
                         });

enum class Step { Right, Left };

// One step from row 1, column from: the word it highlights (none in a gap) and where the cursor
// goes. Right looks the column two to the right up in its table; Left the column eight to the
// left, or column 74 from the first ten columns.
struct BarStep {
  // This is used as the test's name, so it may hold only letters and digits and must be unique.
  const char* name;
  Step step;
  int from;
  const char* word;  // "" where nothing is highlighted
  // The first highlighted column, or 0 in a gap, where it is not compared.
  int word_col;
  // The column where the cursor ends, which is often not the one looked up: Right from 8 looks up
  // 10 but puts the cursor on 19.
  int cursor;
};

// This gives failure messages the case name in place of the bytes of the struct.
void PrintTo(const BarStep& c, std::ostream* os) {
  *os << c.name;
}

class StepOnTheBar : public ::testing::TestWithParam<BarStep> {};

TEST_P(StepOnTheBar, HighlightsTheWordOfTheRangeAndPlacesTheCursor) {
  const BarStep& c = GetParam();
  Scenario s;
  // The approach is run separately so that the starting column can be checked before the one step
  // under test.
  to_bar_column(s, c.from).run();
  ASSERT_EQ(s.cursor_col(), c.from);
  s.key(c.step == Step::Right ? key::Right : key::Left).run();
  const std::string word = c.word;
  std::string highlighted;
  // Columns count from 1, so 0 can stand for nothing highlighted yet.
  int first = 0;
  // The scan covers the words of the bar and ends before the line number, which starts at column
  // 76.
  for (int col = 1; col <= 74; ++col) {
    // The step marks a word with attribute 0x34. Cells with any other attribute are skipped, and
    // the marked ones are joined, so a second marked word or a marked blank beside the word would
    // make the comparison fail.
    if (s.attr({Row{1}, Col{col}}) != 0x34) continue;
    if (first == 0) first = col;
    highlighted += s.cells({Row{1}, Col{col}}, 1);
  }
  EXPECT_EQ(highlighted, word);
  if (!word.empty()) {
    EXPECT_EQ(first, c.word_col);
  }
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), c.cursor);
}

// The two directions use different tables. Looking up 10 gives SPEICHERN both ways, but Right puts
// the cursor on 19 and Left on 15; looking up 69 gives RECHNEN for Right and DRUCK for Left. In a
// gap the cursor lands on the looked-up column itself, as with Left from 27, where 27 - 8 = 19.
// Left from 10 does not go to 2 but wraps to 74, so 11 is the first column where the subtraction
// applies.
INSTANTIATE_TEST_SUITE_P(Boundaries, StepOnTheBar,
                         ::testing::Values(
                             // Right: the column looked up is from + 2.
                             BarStep{"RightTo9Rechnen", Step::Right, 7, "RECHNEN", 2, 9},
                             BarStep{"RightTo10Speichern", Step::Right, 8, "SPEICHERN", 10, 19},
                             BarStep{"RightTo19Speichern", Step::Right, 17, "SPEICHERN", 10, 19},
                             BarStep{"RightTo20Laden", Step::Right, 18, "LADEN", 20, 24},
                             BarStep{"RightTo24Laden", Step::Right, 22, "LADEN", 20, 24},
                             BarStep{"RightTo25Bang", Step::Right, 23, "!", 27, 28},
                             BarStep{"RightTo28Bang", Step::Right, 26, "!", 27, 28},
                             BarStep{"RightTo29Neu", Step::Right, 27, "NEU", 30, 33},
                             BarStep{"RightTo33Neu", Step::Right, 31, "NEU", 30, 33},
                             BarStep{"RightTo34Query", Step::Right, 32, "?", 35, 36},
                             BarStep{"RightTo36Query", Step::Right, 34, "?", 35, 36},
                             BarStep{"RightTo37Rund", Step::Right, 35, "RUND", 38, 41},
                             BarStep{"RightTo41Rund", Step::Right, 39, "RUND", 38, 41},
                             BarStep{"RightTo42Einh", Step::Right, 40, "EINH", 43, 47},
                             BarStep{"RightTo47Einh", Step::Right, 45, "EINH", 43, 47},
                             BarStep{"RightTo48Wegdruck", Step::Right, 46, "WEGDRUCK", 48, 56},
                             BarStep{"RightTo56Wegdruck", Step::Right, 54, "WEGDRUCK", 48, 56},
                             BarStep{"RightTo57Hilfe", Step::Right, 55, "HILFE", 57, 61},
                             BarStep{"RightTo61Hilfe", Step::Right, 59, "HILFE", 57, 61},
                             BarStep{"RightTo62Nothing", Step::Right, 60, "", 0, 62},
                             BarStep{"RightTo63Druck", Step::Right, 61, "DRUCK", 63, 68},
                             BarStep{"RightTo68Druck", Step::Right, 66, "DRUCK", 63, 68},
                             BarStep{"RightTo69Rechnen", Step::Right, 67, "RECHNEN", 2, 9},
                             BarStep{"RightTo80Rechnen", Step::Right, 78, "RECHNEN", 2, 9},
                             // Left: the column looked up is from - 8, or 74 from columns 1 to 10.
                             BarStep{"LeftFrom1To74Druck", Step::Left, 1, "DRUCK", 63, 68},
                             BarStep{"LeftFrom10To74Druck", Step::Left, 10, "DRUCK", 63, 68},
                             BarStep{"LeftTo3Rechnen", Step::Left, 11, "RECHNEN", 2, 9},
                             BarStep{"LeftTo9Rechnen", Step::Left, 17, "RECHNEN", 2, 9},
                             BarStep{"LeftTo10Speichern", Step::Left, 18, "SPEICHERN", 10, 15},
                             BarStep{"LeftTo18Speichern", Step::Left, 26, "SPEICHERN", 10, 15},
                             BarStep{"LeftTo19Nothing", Step::Left, 27, "", 0, 19},
                             BarStep{"LeftTo20Laden", Step::Left, 28, "LADEN", 20, 20},
                             BarStep{"LeftTo24Laden", Step::Left, 32, "LADEN", 20, 20},
                             BarStep{"LeftTo25Nothing", Step::Left, 33, "", 0, 25},
                             BarStep{"LeftTo26Bang", Step::Left, 34, "!", 27, 27},
                             BarStep{"LeftTo28Bang", Step::Left, 36, "!", 27, 27},
                             BarStep{"LeftTo29Nothing", Step::Left, 37, "", 0, 29},
                             BarStep{"LeftTo30Neu", Step::Left, 38, "NEU", 30, 30},
                             BarStep{"LeftTo33Neu", Step::Left, 41, "NEU", 30, 30},
                             BarStep{"LeftTo34Query", Step::Left, 42, "?", 35, 36},
                             BarStep{"LeftTo36Query", Step::Left, 44, "?", 35, 36},
                             BarStep{"LeftTo37Nothing", Step::Left, 45, "", 0, 37},
                             BarStep{"LeftTo38Rund", Step::Left, 46, "RUND", 38, 41},
                             BarStep{"LeftTo41Rund", Step::Left, 49, "RUND", 38, 41},
                             BarStep{"LeftTo42Nothing", Step::Left, 50, "", 0, 42},
                             BarStep{"LeftTo43Einh", Step::Left, 51, "EINH", 43, 46},
                             BarStep{"LeftTo46Einh", Step::Left, 54, "EINH", 43, 46},
                             BarStep{"LeftTo47Nothing", Step::Left, 55, "", 0, 47},
                             BarStep{"LeftTo48Wegdruck", Step::Left, 56, "WEGDRUCK", 48, 52},
                             BarStep{"LeftTo56Wegdruck", Step::Left, 64, "WEGDRUCK", 48, 52},
                             BarStep{"LeftTo57Hilfe", Step::Left, 65, "HILFE", 57, 61},
                             BarStep{"LeftTo61Hilfe", Step::Left, 69, "HILFE", 57, 61},
                             BarStep{"LeftTo62Nothing", Step::Left, 70, "", 0, 62},
                             BarStep{"LeftTo63Druck", Step::Left, 71, "DRUCK", 63, 68},
                             BarStep{"LeftTo68Druck", Step::Left, 76, "DRUCK", 63, 68},
                             BarStep{"LeftTo69Druck", Step::Left, 77, "DRUCK", 63, 68},
                             BarStep{"LeftTo72Druck", Step::Left, 80, "DRUCK", 63, 68}),
                         [](const ::testing::TestParamInfo<BarStep>& info) {
                           // The names state the direction and the column looked up, except for
                           // the two wrapping cases, which also give the starting column.
                           return std::string(info.param.name);
                         });

// The bar's own line number is 0, over the whole field: no digit of the line the cursor came
// from stays beside it.
TEST(HeaderBarLineNumber, OnTheBarTheFieldReadsZero) {
  Scenario s;
  s.go(24, 1).key(key::CtrlF(4)).run();
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 6), " 0    ");
  Scenario up;
  up.key(key::End).key(key::Down).key(key::Down).key(key::Home).key(key::Up);  // top line 3
  up.key(key::Up).key(key::CtrlF(4)).run();
  EXPECT_EQ(up.cells({Row{1}, Col{75}}, 6), " 0    ");
}

// A header word goes on from row 2, column 1, and the bar shows that row's line number, not the
// one of the row where its calculation pass ended.
TEST(HeaderBarLineNumber, AfterAHeaderWordItIsRowTwosLine) {
  Scenario s;
  s.type("1+1=").go(12, 35).type("2*3=").key(key::CtrlF(4)).key(key::Enter).run();  // RECHNEN
  EXPECT_EQ(s.cells({Row{12}, Col{35}}, 9), "2*3=   6 ");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 6), " 1    ");
}

// DRUCK is ALT+F4: after F1 the bar's DRUCK prints the same and leaves the same screen, results
// and the user's cell included, whichever way the bar was reached.
TEST(HeaderBarDruck, PrintsAsAltF4AndKeepsTheResultsAndTheCursor) {
  const auto computed = [](Scenario& s) -> Scenario& {
    return s.type("Miete 450+120 =").key(key::Enter).type("Strom 3*27.5 =").key(key::F(1));
  };
  Scenario by_key;
  computed(by_key).key(key::AltF(4)).run();
  ASSERT_EQ(by_key.cells({Row{2}, Col{1}}, 21), "Miete 450+120 =   570");
  ASSERT_EQ(by_key.cells({Row{3}, Col{1}}, 21), "Strom 3*27.5 =   82.5");
  const struct {
    const char* name;
    std::vector<std::string> to_druck;
  } ways[] = {{"CTRL+F4, Left", {key::CtrlF(4), key::Left}}, {"Up, Left", {key::Up, key::Left}}};
  for (const auto& way : ways) {
    Scenario by_bar;
    computed(by_bar);
    if (std::string(way.name).starts_with("Up")) by_bar.key(key::Home);
    for (const std::string& k : way.to_druck) by_bar.key(k);
    by_bar.run();
    ASSERT_EQ(by_bar.cursor_row(), 1) << way.name;
    by_bar.key(key::Enter).run();
    EXPECT_EQ(by_bar.rig.printer.lines, by_key.rig.printer.lines) << way.name;
    EXPECT_EQ(by_bar.row(2), by_key.row(2)) << way.name;  // the results stay on the screen
    EXPECT_EQ(by_bar.row(3), by_key.row(3)) << way.name;
    if (std::string(way.name).starts_with("Up")) {
      EXPECT_EQ(by_bar.cursor_row(), 2) << way.name;  // the cell Up left for the bar
      EXPECT_EQ(by_bar.cursor_col(), 1) << way.name;
    } else {
      EXPECT_EQ(by_bar.screen(), by_key.screen()) << way.name;
      EXPECT_EQ(by_bar.cursor_row(), by_key.cursor_row()) << way.name;
      EXPECT_EQ(by_bar.cursor_col(), by_key.cursor_col()) << way.name;
    }
  }
}

}  // namespace
}  // namespace weza::test
