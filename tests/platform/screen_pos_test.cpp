// Screen places are given row first and by name: a bare or swapped pair of numbers must not
// build, and a place reaches the cell its row and column say.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/screen_pos.hpp"
#include "platform/console.hpp"
#include "platform/video.hpp"

namespace weza::test {
namespace {

using platform::Console;
using platform::VideoPage;

// No number turns into a row, column, height or width by itself.
static_assert(!std::is_convertible_v<int, Row>);
static_assert(!std::is_convertible_v<int, Col>);
static_assert(!std::is_convertible_v<int, Height>);
static_assert(!std::is_convertible_v<int, Width>);
static_assert(!std::is_convertible_v<Row, Col> && !std::is_convertible_v<Col, Row>);
static_assert(!std::is_convertible_v<Height, Width> && !std::is_convertible_v<Width, Height>);

// A place is a row, then a column; a rectangle its corner, then a height, then a width.
static_assert(std::is_constructible_v<ScreenPos, Row, Col>);
static_assert(!std::is_constructible_v<ScreenPos, Col, Row>);
static_assert(!std::is_constructible_v<ScreenPos, int, int>);
static_assert(std::is_constructible_v<ScreenRect, ScreenPos, Height, Width>);
static_assert(!std::is_constructible_v<ScreenRect, ScreenPos, Width, Height>);
static_assert(!std::is_constructible_v<ScreenRect, ScreenPos, int, int>);

// The page and the console take no pair of bare numbers for a place.
template <class Page>
concept TakesTwoNumbersForACell = requires(Page& p) {
  p.at(1, 2);
};
template <class Page>
concept TakesTwoNumbersForTheCursor = requires(Page& p) {
  p.set_cursor(1, 2);
};
template <class C>
concept LocatesByTwoNumbers = requires(C& c) {
  c.locate(1, 2);
};
static_assert(!TakesTwoNumbersForACell<VideoPage>);
static_assert(!TakesTwoNumbersForACell<const VideoPage>);
static_assert(!TakesTwoNumbersForTheCursor<VideoPage>);
static_assert(!LocatesByTwoNumbers<Console>);

TEST(ScreenPos, RowAndColumnReachTheCellTheyName) {
  VideoPage page;
  page.at({Row{2}, Col{1}}).ch = 'r';  // row 2 starts after the 80 cells of row 1
  page.at({Row{1}, Col{2}}).ch = 'c';
  EXPECT_EQ(page.cell(80).ch, 'r');
  EXPECT_EQ(page.cell(1).ch, 'c');
  EXPECT_EQ(VideoPage::index({Row{25}, Col{80}}), VideoPage::kCells - 1);
  // The page is linear: column 81 of a row is column 1 of the next.
  EXPECT_EQ(VideoPage::index({Row{3}, Col{81}}), VideoPage::index({Row{4}, Col{1}}));
}

TEST(ScreenPos, InsideTheRowsAndColumnsOfThePageOnly) {
  const VideoPage page;
  EXPECT_TRUE(page.inside({Row{25}, Col{80}}));
  EXPECT_TRUE(page.inside({Row{1}, Col{1}}));
  EXPECT_FALSE(page.inside({Row{26}, Col{25}}));  // a column number that is a valid row
  EXPECT_FALSE(page.inside({Row{25}, Col{81}}));
  EXPECT_FALSE(page.inside({Row{0}, Col{1}}));
}

TEST(ScreenPos, TheCursorReadsBackAsItWasSet) {
  VideoPage page;
  page.set_cursor({Row{7}, Col{63}});
  EXPECT_EQ(page.cursor_row(), 7);
  EXPECT_EQ(page.cursor_col(), 63);
  EXPECT_EQ(page.cursor(), (ScreenPos{Row{7}, Col{63}}));
}

TEST(ScreenRect, BottomRowCountsTheTopRowIn) {
  const ScreenRect r{{Row{20}, Col{1}}, Height{6}, Width{80}};
  EXPECT_EQ(r.bottom_row(), 25);
  EXPECT_EQ(r.top_left, (ScreenPos{Row{20}, Col{1}}));
  EXPECT_EQ(r.height, 6);
  EXPECT_EQ(r.width, 80);
}

}  // namespace
}  // namespace weza::test
