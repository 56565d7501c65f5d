// The video page's record of written rows, which lets the renderer and the screen kept at a key
// look at only the rows written since their last look.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/video.hpp"

namespace weza::test {
namespace {

using platform::Cell;
using platform::VideoPage;

std::set<int> written_rows(const VideoPage& page, const VideoPage::Look& look) {
  std::set<int> rows;
  for (int row = 1; row <= VideoPage::kRows; ++row)
    if (page.written_since(look, row)) rows.insert(row);
  return rows;
}

std::set<int> all_rows() {
  std::set<int> rows;
  for (int row = 1; row <= VideoPage::kRows; ++row) rows.insert(row);
  return rows;
}

struct WriteCase {
  std::string name;
  std::function<void(VideoPage&)> write;
  std::set<int> rows;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class WrittenRows : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WrittenRows, AreTheRowsWrittenAfterTheLook) {
  VideoPage page;
  page.at({Row{3}, Col{4}}) = Cell{'x', 0x1F};  // before the look: not counted
  const VideoPage::Look look = page.look();
  GetParam().write(page);
  EXPECT_EQ(written_rows(page, look), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WrittenRows,
    ::testing::Values(
        WriteCase{"Nothing", [](VideoPage&) {}, {}},
        WriteCase{"OneCell",
                  [](VideoPage& p) {
                    p.at({Row{7}, Col{80}}).ch = 'a';
                  },
                  {7}},
        WriteCase{"ByIndex", [](VideoPage& p) { p.cell(VideoPage::kCells - 1).attr = 0x70; }, {25}},
        WriteCase{"TwoRows",
                  [](VideoPage& p) {
                    p.at({Row{1}, Col{1}}) = Cell{'A', 0x07};
                    p.at({Row{25}, Col{40}}) = Cell{'B', 0x07};
                  },
                  {1, 25}},
        // A column past 80 runs on into the next row, as the linear page does.
        WriteCase{"PastTheLastColumn",
                  [](VideoPage& p) {
                    p.at({Row{2}, Col{81}}).ch = 'c';
                  },
                  {3}},
        WriteCase{"Clear", [](VideoPage& p) { p.clear(0x1F); }, all_rows()},
        // Only the cells count: the cursor and the palette are no row's.
        WriteCase{"CursorAndPalette",
                  [](VideoPage& p) {
                    p.set_cursor({Row{9}, Col{9}});
                    p.set_palette(0, 1);
                  },
                  {}},
        // Assigned a whole page, the page is another: every row counts as written.
        WriteCase{"AssignedAnotherPage", [](VideoPage& p) { p = VideoPage{}; }, all_rows()}),
    [](const auto& info) { return info.param.name; });

TEST(WrittenRowsLooks, EachLookCountsFromItself) {
  VideoPage page;
  const VideoPage::Look first = page.look();
  page.at({Row{5}, Col{1}}).ch = '1';
  const VideoPage::Look second = page.look();
  page.at({Row{6}, Col{1}}).ch = '2';
  EXPECT_EQ(written_rows(page, first), (std::set<int>{5, 6}));
  EXPECT_EQ(written_rows(page, second), (std::set<int>{6}));
  // A row written again after a later look counts for both.
  page.at({Row{5}, Col{2}}).ch = '3';
  EXPECT_EQ(written_rows(page, second), (std::set<int>{5, 6}));
}

TEST(WrittenRowsLooks, AtAnotherPageOrACopyCountEveryRow) {
  VideoPage page;
  const VideoPage::Look none;  // no look taken yet
  EXPECT_EQ(written_rows(page, none), all_rows());
  const VideoPage::Look look = page.look();
  const VideoPage copy = page;
  const VideoPage other;
  EXPECT_EQ(written_rows(copy, look), all_rows());
  EXPECT_EQ(written_rows(other, look), all_rows());
  EXPECT_EQ(written_rows(page, look), std::set<int>{});
  // The copy has the cells, only not the looks.
  EXPECT_EQ(copy.cells(), page.cells());
}

}  // namespace
}  // namespace weza::test
