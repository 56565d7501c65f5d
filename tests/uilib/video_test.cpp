// Rectangle copy and fast print on the linear page.
#include <vector>

#include "fixture.hpp"

namespace weza::test {
namespace {

using weza::platform::Cell;
using weza::platform::VideoPage;
using weza::uilib::Copy;
using weza::uilib::rect_copy;

TEST(FastPrint, CountZeroAndWrapAtColumn80) {
  VideoPage page;
  const auto before = page.cells();
  weza::uilib::fast_print(page, 30, 7, "", 0x4E);
  EXPECT_EQ(page.cells(), before);
  weza::uilib::fast_print(page, 78, 7, "abcde", 0x4E);
  EXPECT_EQ(page.at(78, 7), (Cell{'a', 0x4E}));
  EXPECT_EQ(page.at(80, 7), (Cell{'c', 0x4E}));
  EXPECT_EQ(page.at(1, 8), (Cell{'d', 0x4E}));
  EXPECT_EQ(page.at(2, 8), (Cell{'e', 0x4E}));
}

TEST(RectCopy, BufferIsRowAfterRowWithCharLowAttrHigh) {
  VideoPage page;
  weza::test::fill_pattern(page);
  std::vector<std::uint16_t> buf(6);
  rect_copy(page, 10, 5, 3, 2, buf, Copy::Save);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      const Cell& cell = page.at(10 + c, 5 + r);
      EXPECT_EQ(buf[static_cast<std::size_t>(r * 3 + c)], cell.attr * 256 + cell.ch);
    }
}

TEST(RectCopy, SaveThenRestoreGivesBackTheScreenExactly) {
  VideoPage page;
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  std::vector<std::uint16_t> buf(21 * 6);
  rect_copy(page, 10, 5, 21, 6, buf, Copy::Save);
  for (int r = 5; r <= 10; ++r) weza::uilib::fast_print(page, 10, r, std::string(21, 'X'), 0x4F);
  EXPECT_NE(page.cells(), before);
  rect_copy(page, 10, 5, 21, 6, buf, Copy::Restore);
  EXPECT_EQ(page.cells(), before);
}

TEST(RectCopy, CellsBeyondThePageAreNotTouchedButKeepTheirPlace) {
  VideoPage page;
  weza::test::fill_pattern(page);
  std::vector<std::uint16_t> buf(4 * 3, 0xBEEF);
  rect_copy(page, 40, 24, 4, 3, buf, Copy::Save);  // row 26 lies beyond the page
  EXPECT_EQ(buf[0], page.at(40, 24).attr * 256 + page.at(40, 24).ch);
  EXPECT_EQ(buf[4], page.at(40, 25).attr * 256 + page.at(40, 25).ch);
  for (std::size_t k = 8; k < 12; ++k) EXPECT_EQ(buf[k], 0xBEEF) << k;

  // Restoring writes rows 24 and 25 from their places in the buffer and nothing else.
  std::vector<std::uint16_t> x(12, 0x1F00 | 'x');
  x[4] = 0x2E00 | 'y';
  const auto before = page.cells();
  rect_copy(page, 40, 24, 4, 3, x, Copy::Restore);
  EXPECT_EQ(page.at(40, 24), (Cell{'x', 0x1F}));
  EXPECT_EQ(page.at(40, 25), (Cell{'y', 0x2E}));
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= 24 && c >= 40 && c <= 43;
      if (!inside) {
        EXPECT_EQ(page.at(c, r), before[VideoPage::index(c, r)]) << c << "," << r;
      }
    }
}

TEST(RectCopy, MonochromeAdapterAddressesTheSamePage) {
  VideoPage colour, mono;
  mono.set_equipment_word(VideoPage::kMonoEquipment);
  weza::test::fill_pattern(colour);
  weza::test::fill_pattern(mono);
  std::vector<std::uint16_t> a(50), b(50);
  rect_copy(colour, 3, 3, 10, 5, a, Copy::Save);
  rect_copy(mono, 3, 3, 10, 5, b, Copy::Save);
  EXPECT_EQ(a, b);
  weza::uilib::fast_print(mono, 1, 1, "mono", 0x70);
  EXPECT_EQ(mono.at(4, 1), (Cell{'o', 0x70}));
}

}  // namespace
}  // namespace weza::test
