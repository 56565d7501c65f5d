// The editor's host places what the engine reports: a result goes on the screen in yellow behind
// its "=" when its row is in the window (the first sheet line on row 1, with a line end), and
// into the sheet's result text in any case; a pass start begins the result text again as the
// display text and puts the cursor home.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "editor/calc_host.hpp"
#include "engine/calculator.hpp"
#include "headless/headless_front.hpp"
#include "sheet/sheet_texts.hpp"
#include "uilib/library.hpp"

namespace weza::test {
namespace {

using editor::result_cell;

// Sheet line (0-based) and column of a cell, as its position in the sheet texts.
constexpr int position(int line, int column) {
  return line * sheet::kSheetColumns + column;
}

struct Placement {
  const char* name;
  int equals_position;
  int top_line;
  std::optional<int> row;  // none: not on the screen
  int col;
  platform::LineEnd line_end;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class ResultPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ResultPlacement, RowColumnAndLineEnd) {
  const Placement& p = GetParam();
  const auto cell = result_cell(p.equals_position, p.top_line);
  ASSERT_EQ(cell.has_value(), p.row.has_value());
  if (!cell) return;
  EXPECT_EQ(cell->at.row, *p.row);
  EXPECT_EQ(cell->at.col, p.col);
  EXPECT_EQ(cell->line_end, p.line_end);
}

using platform::LineEnd;
INSTANTIATE_TEST_SUITE_P(
    Sheet, ResultPlacement,
    ::testing::Values(
        // "=" in column 4 of line 1: the blank at 6, the sign at 7.
        Placement{"Line1Column4", position(1, 4), 1, 2, 6, LineEnd::None},
        // The first sheet line goes to row 1 behind its "=", with a line end, whatever the top.
        Placement{"FirstLine", position(0, 4), 1, 1, 5, LineEnd::Follows},
        Placement{"FirstLineScrolled", position(0, 4), 3, 1, 5, LineEnd::Follows},
        Placement{"FirstLineColumn79", position(0, 79), 1, 1, 80, LineEnd::Follows},
        // "=" in column 79: the result text only.
        Placement{"Column79", position(1, 79), 1, std::nullopt, 0, LineEnd::None},
        // "=" in column 80: the next row, column 2.
        Placement{"Column80", position(2, 80), 1, 4, 2, LineEnd::None},
        Placement{"Column80OfTheFirstLine", position(0, 80), 1, 2, 2, LineEnd::None},
        // "=" in column 78: written from column 80 on.
        Placement{"Column78", position(3, 78), 1, 4, 80, LineEnd::None},
        // With the window scrolled the rows follow the top line.
        Placement{"Column80Scrolled", position(2, 80), 3, 2, 2, LineEnd::None},
        Placement{"Column78Scrolled", position(3, 78), 3, 2, 80, LineEnd::None},
        Placement{"AboveTheWindow", position(2, 4), 4, std::nullopt, 0, LineEnd::None},
        // Rows 2..24 are the window: line 23 is its last with the top line at 1.
        Placement{"LastWindowRow", position(23, 4), 1, 24, 6, LineEnd::None},
        Placement{"BelowTheWindow", position(24, 4), 1, std::nullopt, 0, LineEnd::None},
        Placement{"FarBelow", position(30, 4), 1, std::nullopt, 0, LineEnd::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultPlacement, EveryPlaceOnTheScreenIsACellOfTheSheetRowsOrRowOne) {
  for (const int top_line : {1, 2, 7}) {
    for (int eq = 1; eq <= position(40, 80); ++eq) {
      const auto cell = result_cell(eq, top_line);
      if (!cell) continue;
      ASSERT_GE(cell->at.row, 1) << eq;
      ASSERT_LE(cell->at.row, 24) << eq;
      ASSERT_GE(cell->at.col, 2) << eq;
      ASSERT_LE(cell->at.col, 80) << eq;
    }
  }
}

// A pass of the real engine through the editor's host, on the headless machine.
struct HostedPass {
  headless::Rig rig;
  uilib::Library lib{rig.machine};
  session::EditorState ed;
  editor::ScreenCalcHost host{rig.machine, lib, ed};
  std::unique_ptr<engine::Calculator> calc = engine::make_calculator(engine::Precision::Double);

  void put(int line, int column, std::string_view text) {
    ed.sheet.type(position(line, column), cp437::from_utf8(text));
  }
  void pass() {
    calc->set_previous_task_end(0);
    calc->find_next_task(host.calc_text(), ed.options, host);
  }
  std::string cells(int row, int col, int n) const {
    std::string out;
    for (int c = col; c < col + n; ++c) {
      out += static_cast<char>(rig.machine.video.at({Row{row}, Col{c}}).ch);
    }
    return out;
  }
  int colour(int row, int col) const {
    return rig.machine.video.at({Row{row}, Col{col}}).attr & 15;
  }
  int yellow_cells() const {
    int n = 0;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) n += colour(row, col) == 14 ? 1 : 0;
    return n;
  }
};

TEST(ScreenCalcHost, ShowsEachResultInYellowWhereItsCellIsAndWritesTheResultText) {
  HostedPass p;
  p.put(1, 1, "5+3=");
  p.put(2, 76, "2+2=");  // "=" in column 79: the result text only
  p.put(3, 75, "4+4=");  // "=" in column 78: from column 80 on, running into the next row
  p.put(30, 1, "5+5=");  // below the window
  p.pass();
  EXPECT_EQ(p.cells(2, 6, 3), "  8");
  EXPECT_EQ(p.colour(2, 7), 14);
  EXPECT_NE(p.colour(2, 5), 14);  // the cell behind the "=" is no part of the result
  EXPECT_EQ(p.cells(3, 76, 5), "     ");
  EXPECT_EQ(p.cells(4, 80, 1), " ");
  EXPECT_EQ(p.cells(5, 1, 2), " 8");
  EXPECT_EQ(p.colour(5, 2), 14);
  EXPECT_EQ(p.rig.machine.console.fg(), 15);  // back to white after each result
  // The result text holds every result, the display text none.
  EXPECT_EQ(p.ed.sheet.result().substr(80, 12), "5+3=  8     ");
  EXPECT_EQ(p.ed.sheet.result().substr(240, 3), " 4 ");  // two cells behind the "=" of column 79
  EXPECT_EQ(p.ed.sheet.result().substr(30 * 80, 8), "5+5=  10");
  EXPECT_EQ(p.ed.sheet.display().substr(80, 12), "5+3=        ");
}

TEST(ScreenCalcHost, TheFirstLineEndsItsRowAndTheWindowFollowsTheTopLine) {
  HostedPass p;
  p.put(0, 3, "1=");
  p.pass();
  EXPECT_EQ(p.cells(1, 5, 3), "  1");
  EXPECT_EQ(p.colour(1, 7), 14);
  // The line end: the cursor stands at the start of the next row.
  EXPECT_EQ(p.rig.machine.console.row(), 2);
  EXPECT_EQ(p.rig.machine.console.col(), 1);

  HostedPass scrolled;
  scrolled.put(3, 1, "2*3=");
  scrolled.put(1, 1, "7=");  // above the window
  scrolled.ed.window.top_line = 3;
  scrolled.pass();
  EXPECT_EQ(scrolled.cells(2, 6, 3), "  6");  // sheet line 3 is row 2
  EXPECT_EQ(scrolled.yellow_cells(), 3);      // and nothing of the line above the window
  EXPECT_EQ(scrolled.ed.sheet.result().substr(80, 5), "7=  7");
}

TEST(ScreenCalcHost, OnlyTheWindowRowsShowResults) {
  HostedPass p;
  for (int line = 1; line <= 103; ++line) p.put(line, 1, std::to_string(line) + "=");
  p.pass();
  int shown = 0;
  for (int row = 1; row <= 25; ++row) shown += p.colour(row, 5) == 14 ? 1 : 0;
  EXPECT_EQ(shown, 23);  // rows 2..24
  EXPECT_EQ(p.ed.sheet.result().substr(103 * 80, 9), "103=  103");
}

TEST(ScreenCalcHost, APassStartsTheResultTextAgainAsTheDisplayText) {
  HostedPass p;
  p.put(1, 1, "1+1=");
  p.put(5, 1, "Text");
  p.ed.sheet.set_result(blanks(80) + "alter Text");
  p.pass();
  Text expected = p.ed.sheet.display();
  expected.replace(85, 2, " 2");
  EXPECT_EQ(p.ed.sheet.result(), expected);
}

TEST(ScreenCalcHost, ThePassWithoutTaskLeavesTheCursorHomeAfterItsNotice) {
  HostedPass p;
  p.put(1, 1, "Text ohne Aufgabe");
  p.rig.machine.console.locate({Row{9}, Col{9}});
  p.rig.front.push_key(" ");  // closes the notice
  p.pass();
  EXPECT_EQ(p.ed.sheet.result(), p.ed.sheet.display());
  EXPECT_EQ(p.rig.machine.console.row(), 2);
  EXPECT_EQ(p.rig.machine.console.col(), 1);
}

}  // namespace
}  // namespace weza::test
