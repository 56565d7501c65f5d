// The golden screen comparison itself: run lists read back exactly, and a screen one cell away
// from its golden files fails with the row named.
#include "screens/golden.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

TEST(GoldenFiles, AttributeRunsReadBackCellForCell) {
  platform::VideoPage page;
  page.clear(0x1F);
  page.at({Row{3}, Col{1}}).attr = 0x70;
  for (int c = 40; c <= 80; ++c) page.at({Row{3}, Col{c}}).attr = 0x4E;
  EXPECT_EQ(attribute_runs(page, 3), "70*1 1F*38 4E*41");
  const auto cells = expand_runs(attribute_runs(page, 3));
  ASSERT_EQ(cells.size(), 80u);
  for (int c = 1; c <= 80; ++c)
    EXPECT_EQ(cells[static_cast<std::size_t>(c - 1)], page.at({Row{3}, Col{c}}).attr);
}

TEST(GoldenFiles, MalformedRunListsAreRejected) {
  for (const char* bad : {"1F*79", "1F*81", "1F80", "1F*0 1F*80", "", "1*80"})
    EXPECT_TRUE(expand_runs(bad).empty()) << bad;
}

// The empty sheet's golden files against the same screen with one changed character and one
// changed attribute: each difference is reported, naming its row and column.
TEST(GoldenFiles, OneCellOffIsReported) {
  Scenario s;
  s.run();
  platform::VideoPage page = s.rig.machine.video;
  expect_golden(page, "empty_sheet");  // the real screen matches
  if (std::getenv("WEZA_UPDATE_GOLDEN") != nullptr) GTEST_SKIP() << "files are being written";

  platform::VideoPage text_off = page;
  text_off.at({Row{12}, Col{40}}).ch = 'x';
  EXPECT_NONFATAL_FAILURE(expect_golden(text_off, "empty_sheet"), "row 12, from column 40");

  platform::VideoPage attr_off = page;
  attr_off.at({Row{25}, Col{7}}).attr = 0x30;
  EXPECT_NONFATAL_FAILURE(expect_golden(attr_off, "empty_sheet"),
                          "first at column 7: expected 3F, got 30");

  platform::VideoPage cursor_off = page;
  cursor_off.set_cursor_visible(false);
  EXPECT_NONFATAL_FAILURE(expect_golden(cursor_off, "empty_sheet"),
                          "cursor: row 2, column 1, hidden");
}

}  // namespace
}  // namespace weza::test
