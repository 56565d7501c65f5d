// Rectangle copy and fast print on the linear page.
#include <vector>

#include "fixture.hpp"

namespace weza::test {
namespace {

using weza::platform::Cell;
using weza::platform::VideoPage;
using weza::uilib::Copy;
using weza::uilib::rect_copy;

// Checks fast_print and rect_copy directly on a page, without a library or a script. fast_print
// treats the page as one run of cells, so text passing column 80 goes on at column 1 of the next
// row. rect_copy moves a rectangle between the page and a buffer of the caller, using the same
// layout both ways, so a restore needs the rectangle of its save. Comparing whole pages also
// catches writes outside the target.
TEST(FastPrint, CountZeroAndWrapAtColumn80) {
  VideoPage page;
  const auto before = page.cells();
  weza::uilib::fast_print(page, {Row{7}, Col{30}}, "", 0x4E);
  EXPECT_EQ(page.cells(), before);
  weza::uilib::fast_print(page, {Row{7}, Col{78}}, "abcde", 0x4E);
  EXPECT_EQ(page.at({Row{7}, Col{78}}), (Cell{'a', 0x4E}));
  EXPECT_EQ(page.at({Row{7}, Col{80}}), (Cell{'c', 0x4E}));
  EXPECT_EQ(page.at({Row{8}, Col{1}}), (Cell{'d', 0x4E}));
  EXPECT_EQ(page.at({Row{8}, Col{2}}), (Cell{'e', 0x4E}));
}

TEST(RectCopy, BufferIsRowAfterRowWithCharLowAttrHigh) {
  VideoPage page;
  weza::test::fill_pattern(page);
  std::vector<std::uint16_t> buf(6);
  rect_copy(page, {{Row{5}, Col{10}}, Height{2}, Width{3}}, buf, Copy::Save);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      const Cell& cell = page.at({Row{5 + r}, Col{10 + c}});
      // The buffer has no gaps between rows: row 6, column 11 is at 1 * 3 + 1 = 4. A cell 'a' with
      // attribute 0x4E is stored as 0x4E61.
      EXPECT_EQ(buf[static_cast<std::size_t>(r * 3 + c)], cell.attr * 256 + cell.ch);
    }
}

TEST(RectCopy, SaveThenRestoreGivesBackTheScreenExactly) {
  VideoPage page;
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  std::vector<std::uint16_t> buf(21 * 6);
  rect_copy(page, {{Row{5}, Col{10}}, Height{6}, Width{21}}, buf, Copy::Save);
  for (int r = 5; r <= 10; ++r)
    weza::uilib::fast_print(page, {Row{r}, Col{10}}, std::string(21, 'X'), 0x4F);
  // Makes sure the rectangle was really overwritten; otherwise the restore below would prove
  // nothing.
  EXPECT_NE(page.cells(), before);
  rect_copy(page, {{Row{5}, Col{10}}, Height{6}, Width{21}}, buf, Copy::Restore);
  EXPECT_EQ(page.cells(), before);
}

TEST(RectCopy, CellsBeyondThePageAreNotTouchedButKeepTheirPlace) {
  VideoPage page;
  weza::test::fill_pattern(page);
  // The marker value shows which elements the save leaves alone. With width 4, row 24 has elements
  // 0 to 3, row 25 has 4 to 7 and row 26 has 8 to 11.
  std::vector<std::uint16_t> buf(4 * 3, 0xBEEF);
  rect_copy(page, {{Row{24}, Col{40}}, Height{3}, Width{4}}, buf,
            Copy::Save);  // row 26 lies beyond the page
  EXPECT_EQ(buf[0], page.at({Row{24}, Col{40}}).attr * 256 + page.at({Row{24}, Col{40}}).ch);
  EXPECT_EQ(buf[4], page.at({Row{25}, Col{40}}).attr * 256 + page.at({Row{25}, Col{40}}).ch);
  for (std::size_t k = 8; k < 12; ++k) EXPECT_EQ(buf[k], 0xBEEF) << k;

  // Restoring writes rows 24 and 25 from their places in the buffer and nothing else.
  std::vector<std::uint16_t> x(12, 0x1F00 | 'x');
  // Element 4 is the first of row 25, so the 'y' must appear at column 40 one row below the 'x'.
  x[4] = 0x2E00 | 'y';
  const auto before = page.cells();
  rect_copy(page, {{Row{24}, Col{40}}, Height{3}, Width{4}}, x, Copy::Restore);
  EXPECT_EQ(page.at({Row{24}, Col{40}}), (Cell{'x', 0x1F}));
  EXPECT_EQ(page.at({Row{25}, Col{40}}), (Cell{'y', 0x2E}));
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= 24 && c >= 40 && c <= 43;
      if (!inside) {
        EXPECT_EQ(page.at({Row{r}, Col{c}}), before[VideoPage::index({Row{r}, Col{c}})])
            << c << "," << r;
      }
    }
}

TEST(RectCopy, MonochromeAdapterAddressesTheSamePage) {
  VideoPage colour, mono;
  mono.set_equipment_word(VideoPage::kMonoEquipment);
  weza::test::fill_pattern(colour);
  weza::test::fill_pattern(mono);
  std::vector<std::uint16_t> a(50), b(50);
  rect_copy(colour, {{Row{3}, Col{3}}, Height{5}, Width{10}}, a, Copy::Save);
  rect_copy(mono, {{Row{3}, Col{3}}, Height{5}, Width{10}}, b, Copy::Save);
  // Both pages hold the same pattern, so equal buffers show that the adapter type does not change
  // which cells are read.
  EXPECT_EQ(a, b);
  weza::uilib::fast_print(mono, {Row{1}, Col{1}}, "mono", 0x70);
  EXPECT_EQ(mono.at({Row{1}, Col{4}}), (Cell{'o', 0x70}));
}

}  // namespace
}  // namespace weza::test
