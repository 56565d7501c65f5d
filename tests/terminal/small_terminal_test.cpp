// The terminal of 80x24, one row short of the page: which page row it leaves out as the cursor
// moves and boxes open, and that a window too small for the page lets no input through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/renderer.hpp"
#include "terminal/terminal_front.hpp"
#include "terminal/vterm_screen.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

using platform::VideoPage;

// The rows a box covers, first to last (0, 0 for none).
struct BoxRows {
  int first = 0;
  int last = 0;
};

VideoPage page_with(int cursor_row, bool cursor_visible, BoxRows box) {
  VideoPage page;
  page.set_cursor({Row{cursor_row}, Col{5}});
  page.set_cursor_visible(cursor_visible);
  VideoPage::RowSet rows;
  for (int row = box.first; row >= 1 && row <= box.last; ++row)
    rows.set(static_cast<std::size_t>(row - 1));
  page.set_box_rows(rows);
  return page;
}

struct WindowCase {
  const char* name;
  int terminal_rows;
  int cursor_before;  // the row of the cursor in the frame before (0: this is the first frame)
  int cursor_row;
  bool cursor_visible;
  BoxRows box;
  int hidden_row;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class TerminalWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TerminalWindow, LeavesOutTheRowNobodyNeeds) {
  const WindowCase& c = GetParam();
  PageWindow window;
  if (c.cursor_before > 0) window.rows_for(page_with(c.cursor_before, true, {}), c.terminal_rows);
  const Viewport v =
      window.rows_for(page_with(c.cursor_row, c.cursor_visible, c.box), c.terminal_rows);
  EXPECT_EQ(v.rows, std::min(c.terminal_rows, 25));
  EXPECT_EQ(v.hidden_row, c.hidden_row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalWindow,
    ::testing::Values(
        WindowCase{"TwentyFiveRowsShowAll", 25, 0, 25, true, {1, 25}, 0},
        WindowCase{"FiftyRowsShowAll", 50, 0, 2, true, {}, 0},
        // The sheet: the header bar and the status line stay, the sheet's last row gives way.
        WindowCase{"CursorOnTheSheet", 24, 0, 2, true, {}, 24},
        WindowCase{"CursorOnTheSheetsLastRow", 24, 23, 24, true, {}, 2},
        WindowCase{"CursorMovesUpFromTheLastRow", 24, 24, 23, true, {}, 2},
        WindowCase{"CursorBackOnTheFirstSheetRow", 24, 24, 2, true, {}, 24},
        WindowCase{"CursorOnTheStatusLine", 24, 0, 25, true, {}, 24},
        WindowCase{"CursorOnTheHeaderBar", 24, 24, 1, true, {}, 2},
        WindowCase{"HiddenCursorNeedsNoRow", 24, 0, 24, false, {}, 24},
        // Boxes keep their rows in view, borrowing a row while they are open.
        WindowCase{"MessageBoxAtTheBottom", 24, 0, 2, false, {21, 25}, 2},
        WindowCase{"MenuFromRowTwo", 24, 24, 2, false, {2, 12}, 24},
        WindowCase{"BoxOverTheWholeSheet", 24, 0, 10, false, {2, 24}, 25},
        WindowCase{"BoxDownToTheStatusLine", 24, 0, 10, false, {2, 25}, 1},
        WindowCase{"BoxOfTwentyFiveRowsKeepsItsTitle", 24, 0, 25, false, {1, 25}, 25},
        WindowCase{"CursorInABoxAtTheTop", 24, 0, 2, true, {2, 25}, 1},
        // While a box is open the cursor outside it needs no row.
        WindowCase{"CursorOutsideABoxGivesWay", 24, 0, 2, true, {20, 25}, 2},
        WindowCase{"CursorOutsideABoxMovesNothing", 24, 0, 24, true, {5, 10}, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// Which page rows a window shows, in screen order.
std::vector<int> shown_rows(const Viewport& v) {
  std::vector<int> rows;
  for (int s = 1; s <= v.rows; ++s) rows.push_back(v.page_row(s));
  return rows;
}

// Every cursor row and every box of consecutive rows, after the cursor stood on each row: the
// rows keep their order; every row the cursor (in the box, while one is open) or the box needs is
// shown where some row is free;
// the header bar and the status line are both shown unless both sheet edges are needed; and
// where every row is needed (a box of 25 rows), the top row with the box's title is shown.
TEST(TerminalWindow, ShowsTheCursorTheBoxAndBothBarsWheneverTheyFit) {
  for (int before = 0; before <= 25; ++before) {
    for (int cursor = 1; cursor <= 25; ++cursor) {
      for (int first = 0; first <= 25; ++first) {
        for (int last = first; last <= 25; last += first == 0 ? 26 : 1) {
          PageWindow window;
          if (before > 0) window.rows_for(page_with(before, true, {}), 24);
          const Viewport v = window.rows_for(page_with(cursor, true, {first, last}), 24);
          const std::string where = "cursor before " + std::to_string(before) + ", cursor " +
                                    std::to_string(cursor) + ", box " + std::to_string(first) +
                                    "-" + std::to_string(last);
          const auto in_box = [&](int row) { return first > 0 && row >= first && row <= last; };
          // While a box is open the cursor counts only inside it.
          const auto needs = [&](int row) {
            return (row == cursor && (first == 0 || in_box(cursor))) || in_box(row);
          };
          bool some_row_free = false;
          for (int row = 1; row <= 25; ++row) some_row_free = some_row_free || !needs(row);

          ASSERT_EQ(v.rows, 24) << where;
          ASSERT_GE(v.hidden_row, 1) << where;
          ASSERT_LE(v.hidden_row, 25) << where;
          const std::vector<int> rows = shown_rows(v);
          for (std::size_t s = 1; s < rows.size(); ++s) ASSERT_LT(rows[s - 1], rows[s]) << where;
          if (some_row_free) {
            for (int row = 1; row <= 25; ++row) {
              if (needs(row)) {
                ASSERT_NE(v.screen_row(row), 0) << where << ": row " << row;
              }
            }
          } else {
            ASSERT_EQ(v.screen_row(1), 1) << where;
          }
          if (!needs(2) || !needs(24)) {
            ASSERT_EQ(v.screen_row(1), 1) << where;
            ASSERT_EQ(v.screen_row(25), 24) << where;
          }
        }
      }
    }
  }
}

// Walking the cursor down the sheet and back: the window changes only at the sheet's edges, so
// the rows do not jump to and fro in between; a box that borrows a row gives it back, and the
// window is where the cursor left it.
TEST(TerminalWindow, ChangesOnlyWhenTheCursorReachesASheetEdge) {
  PageWindow window;
  const auto hidden_rows = [&window](int from, int to) {
    std::string hidden;
    for (int row = from; row != to + (to > from ? 1 : -1); row += to > from ? 1 : -1)
      hidden += std::to_string(window.rows_for(page_with(row, true, {}), 24).hidden_row) + " ";
    return hidden;
  };
  const auto times = [](int n, const std::string& s) {
    std::string all;
    for (int i = 0; i < n; ++i) all += s;
    return all;
  };
  EXPECT_EQ(hidden_rows(2, 24), times(22, "24 ") + "2 ");
  EXPECT_EQ(hidden_rows(23, 10), times(14, "2 "));
  // The key help over every row, then closed with the cursor where it was.
  EXPECT_EQ(window.rows_for(page_with(10, false, {1, 25}), 24).hidden_row, 25);
  EXPECT_EQ(window.rows_for(page_with(10, true, {}), 24).hidden_row, 2);
  // A message box at the bottom with the cursor back on the first sheet row.
  EXPECT_EQ(hidden_rows(9, 2), times(7, "2 ") + "24 ");
  EXPECT_EQ(window.rows_for(page_with(2, false, {21, 25}), 24).hidden_row, 2);
  EXPECT_EQ(window.rows_for(page_with(2, true, {}), 24).hidden_row, 24);
}

TEST(TerminalWindow, EightyByTwentyFourIsBigEnoughAndNothingSmaller) {
  EXPECT_TRUE(big_enough(80, 24));
  EXPECT_TRUE(big_enough(80, 25));
  EXPECT_TRUE(big_enough(132, 43));
  EXPECT_FALSE(big_enough(80, 23));
  EXPECT_FALSE(big_enough(79, 25));
  EXPECT_FALSE(big_enough(60, 20));
}

#ifdef WEZA_HAVE_VTERM
// The sheet on 24 rows as the user sees it: the header bar on top, the status line at the bottom
// with its switch, and the row left out is the sheet's last.
TEST(TerminalWindow, ShowsTheStatusLineBelowTheSheet) {
  VideoPage page;
  for (int row = 1; row <= 25; ++row)
    page.at({Row{row}, Col{1}}) = {static_cast<std::uint8_t>('A' + row - 1), 0x1F};
  page.set_cursor({Row{3}, Col{1}});
  Renderer r;
  VtScreen vt(80, 24);
  PageWindow window;
  vt.feed(r.render(page, window.rows_for(page, 24)));
  EXPECT_EQ(vt.glyph({Row{1}, Col{1}}), U'A');
  EXPECT_EQ(vt.glyph({Row{23}, Col{1}}), U'W');
  EXPECT_EQ(vt.glyph({Row{24}, Col{1}}), U'Y');
  EXPECT_EQ(vt.cursor_row(), 3);
  page.at({Row{25}, Col{1}}).ch = 'y';  // the switch on the status line toggled
  vt.feed(r.render(page, window.rows_for(page, 24)));
  EXPECT_EQ(vt.glyph({Row{24}, Col{1}}), U'y');
}
#endif

// While the window is too small, only what acts on nothing gets through.
struct SmallCase {
  const char* name;
  InputEvent event;
  WhileTooSmall fate;
};

void PrintTo(const SmallCase& c, std::ostream* os) {
  *os << c.name;
}

class InputWhileTooSmall : public ::testing::TestWithParam<SmallCase> {};

TEST_P(InputWhileTooSmall, IsDroppedUnlessItActsOnNothing) {
  EXPECT_EQ(while_too_small(GetParam().event), GetParam().fate);
}

MouseEvent mouse(MouseEvent::Kind kind, int button = 0) {
  return MouseEvent{kind, button, {Row{3}, Col{4}}};
}

INSTANTIATE_TEST_SUITE_P(
    Events, InputWhileTooSmall,
    ::testing::Values(
        SmallCase{"TypedCharacter", KeyEvent{"a"}, WhileTooSmall::DropWithBell},
        SmallCase{"Enter", KeyEvent{"\r"}, WhileTooSmall::DropWithBell},
        SmallCase{"AltU", KeyEvent{std::string("\0\x16", 2)}, WhileTooSmall::DropWithBell},
        SmallCase{"LeftPress", mouse(MouseEvent::Kind::Press), WhileTooSmall::DropWithBell},
        SmallCase{"RightPress", mouse(MouseEvent::Kind::Press, 2), WhileTooSmall::DropWithBell},
        SmallCase{"WheelUp", mouse(MouseEvent::Kind::WheelUp, 64), WhileTooSmall::DropWithBell},
        SmallCase{"WheelDown", mouse(MouseEvent::Kind::WheelDown, 65), WhileTooSmall::DropWithBell},
        SmallCase{"Motion", mouse(MouseEvent::Kind::Motion, 3), WhileTooSmall::DropQuietly},
        SmallCase{"Release", mouse(MouseEvent::Kind::Release), WhileTooSmall::Pass},
        SmallCase{"CursorReport", CursorReport{}, WhileTooSmall::Pass},
        SmallCase{"ModeReport", ModeReport{2026, 1}, WhileTooSmall::Pass},
        SmallCase{"DeviceAttributes", DeviceAttributes{}, WhileTooSmall::Pass},
        SmallCase{"InvalidByte", InvalidInput{}, WhileTooSmall::Pass},
        // It only closes a paste whose keys may have come while the window was large.
        SmallCase{"PasteEnd", PasteEnded{}, WhileTooSmall::Pass}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TooSmallText, SaysHowBigAndThatInputWaits) {
  EXPECT_NE(kTooSmallText.find("Das Fenster ist zu klein.\r\n"), std::string_view::npos);
  EXPECT_NE(kTooSmallText.find("Nötig sind mindestens 80 Spalten und 24 Zeilen.\r\n"),
            std::string_view::npos);
  EXPECT_NE(kTooSmallText.find("Tasten und Maus bleiben bis dahin ohne Wirkung."),
            std::string_view::npos);
  // Written as it stands to a terminal whose autowrap is off: no line longer than 80 columns.
  std::size_t from = 0;
  for (std::size_t end = kTooSmallText.find("\r\n"); from != std::string_view::npos;
       end = kTooSmallText.find("\r\n", from)) {
    const std::size_t line = (end == std::string_view::npos ? kTooSmallText.size() : end) - from;
    EXPECT_LE(line, 80u);
    from = end == std::string_view::npos ? end : end + 2;
  }
}

}  // namespace
}  // namespace weza::test
