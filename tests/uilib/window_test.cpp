// The window stack and draw box.
#include <string>

#include "core/cp437.hpp"
#include "fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using weza::platform::Cell;
using weza::platform::VideoPage;
using weza::test::block_text;
using weza::test::cols_text;
using weza::uilib::draw_box;
using weza::uilib::WindowStack;

void scribble(VideoPage& page, char c) {
  for (int r = 1; r <= 25; ++r)
    weza::uilib::fast_print(page, {Row{r}, Col{1}}, std::string(80, c), 0x5A);
}

TEST(WindowStack, NestedWindowsRestoreExactly) {
  VideoPage page;
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  auto stack = std::make_unique<WindowStack>();
  stack->open(page, {{Row{5}, Col{10}}, Height{6}, Width{21}});
  scribble(page, 'a');
  const auto middle = page.cells();
  stack->open(page, {{Row{1}, Col{1}}, Height{25}, Width{80}});
  EXPECT_EQ(stack->depth(), 3);
  EXPECT_EQ(stack->next_free(), 1 + 21 * 6 + 2000);
  scribble(page, 'b');
  stack->close(page, {{Row{1}, Col{1}}, Height{25}, Width{80}});
  EXPECT_EQ(page.cells(), middle);
  stack->close(page, {{Row{5}, Col{10}}, Height{6}, Width{21}});
  // Only the first window's rectangle came back from before; the rest keeps the scribble.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool in_first = c >= 10 && c <= 30 && r >= 5 && r <= 10;
      const Cell expected = in_first ? before[VideoPage::index({Row{r}, Col{c}})] : Cell{'a', 0x5A};
      EXPECT_EQ(page.at({Row{r}, Col{c}}), expected);
    }
  EXPECT_EQ(stack->depth(), 1);
  EXPECT_EQ(stack->next_free(), 1);
}

TEST(WindowStack, CloseWithNoneOpenDoesNothing) {
  VideoPage page;
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  WindowStack stack;
  stack.close(page, {{Row{1}, Col{1}}, Height{25}, Width{80}});
  EXPECT_EQ(page.cells(), before);
  EXPECT_EQ(stack.depth(), 1);
  stack.open(page, {{Row{1}, Col{1}}, Height{2}, Width{2}});
  EXPECT_EQ(stack.next_free(), 5);
}

// The page knows which rows the open boxes cover (a 24-row terminal keeps them in view), through
// nested boxes, as they close again, and with the part below row 25 cut off.
std::string covered_rows(const VideoPage& page) {
  std::string rows;
  for (int row = 1; row <= VideoPage::kRows; ++row)
    if (page.box_on_row(row)) rows += (rows.empty() ? "" : " ") + std::to_string(row);
  return rows;
}

TEST(WindowStack, TellsThePageWhichRowsTheOpenBoxesCover) {
  VideoPage page;
  WindowStack stack;
  EXPECT_EQ(covered_rows(page), "");
  EXPECT_FALSE(page.box_open());
  stack.open(page, {{Row{5}, Col{10}}, Height{3}, Width{20}});  // rows 5-7
  EXPECT_EQ(covered_rows(page), "5 6 7");
  EXPECT_TRUE(page.box_open());
  stack.open(page, {{Row{23}, Col{1}}, Height{4}, Width{80}});  // rows 23-26: 26 is off the page
  EXPECT_EQ(covered_rows(page), "5 6 7 23 24 25");
  stack.open(page, {{Row{6}, Col{30}}, Height{3}, Width{10}});  // over both, higher up
  EXPECT_EQ(covered_rows(page), "5 6 7 8 23 24 25");
  stack.close(page, {{Row{6}, Col{30}}, Height{3}, Width{10}});
  EXPECT_EQ(covered_rows(page), "5 6 7 23 24 25");
  stack.close(page, {{Row{23}, Col{1}}, Height{4}, Width{80}});
  EXPECT_EQ(covered_rows(page), "5 6 7");
  stack.open(page, {{Row{24}, Col{1}}, Height{0}, Width{80}});  // an empty one covers nothing
  EXPECT_EQ(covered_rows(page), "5 6 7");
  stack.close(page, {{Row{24}, Col{1}}, Height{0}, Width{80}});
  stack.close(page, {{Row{5}, Col{10}}, Height{3}, Width{20}});
  EXPECT_EQ(covered_rows(page), "");
  EXPECT_FALSE(page.box_open());
}

// Opens a window of cells cells (80 wide, cut in the last row) and reports whether it ended the
// program with the buffer message.
struct OpenOutcome {
  bool fatal = false;
  weza::FatalExit exit;
};
OpenOutcome open_cells(WindowStack& stack, VideoPage& page, int width, int height) {
  try {
    stack.open(page, {{Row{1}, Col{1}}, Height{height}, Width{width}});
  } catch (const weza::FatalExit& e) {
    return {true, e};
  }
  return {};
}

TEST(WindowStack, BufferBoundaryIs3999Cells) {
  VideoPage page;
  auto stack = std::make_unique<WindowStack>();
  // 3999 = 3 x 1333 cells fits, leaving the first free index at 4000.
  EXPECT_FALSE(open_cells(*stack, page, 1333, 3).fatal);
  EXPECT_EQ(stack->next_free(), 4000);
  stack->close(page, {{Row{1}, Col{1}}, Height{3}, Width{1333}});
  EXPECT_TRUE(open_cells(*stack, page, 2000, 2).fatal);  // 4000 cells
}

TEST(WindowStack, BufferFullClearsTheScreenAndEndsTheProgram) {
  VideoPage page;
  weza::test::fill_pattern(page);
  auto stack = std::make_unique<WindowStack>();
  EXPECT_FALSE(open_cells(*stack, page, 80, 25).fatal);
  const OpenOutcome second = open_cells(*stack, page, 80, 25);  // would need index 4001
  ASSERT_TRUE(second.fatal);
  EXPECT_EQ(second.exit.message_utf8, "Window-Pufferspeicher zu klein");
  EXPECT_NE(second.exit.status, 0);
  const std::string message = "Window-Pufferspeicher zu klein";
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const int k = c - 25;
      const char expected =
          r == 12 && k >= 0 && k < 30 ? message[static_cast<std::size_t>(k)] : ' ';
      ASSERT_EQ(page.at({Row{r}, Col{c}}), (Cell{static_cast<std::uint8_t>(expected), 0x07}))
          << c << "," << r;
    }
}

TEST(WindowStack, NineLevelsOpenATenthEndsTheProgram) {
  VideoPage page;
  auto stack = std::make_unique<WindowStack>();
  for (int k = 1; k <= 9; ++k) ASSERT_FALSE(open_cells(*stack, page, 2, 2).fatal) << k;
  EXPECT_EQ(stack->depth(), 10);
  EXPECT_TRUE(open_cells(*stack, page, 2, 2).fatal);
}

struct TitleCase {
  int col, width, length, expected;
};

TEST(DrawBox, TitleColumnRoundsHalvesToEven) {
  const TitleCase cases[] = {
      {10, 20, 7, 16},   // 16.5
      {11, 20, 7, 18},   // 17.5
      {10, 20, 16, 12},  // exact
      {10, 20, 6, 17},   // exact
      {1, 10, 3, 4},     // 4.5
      {2, 10, 3, 6},     // 5.5
  };
  for (const auto& c : cases)
    EXPECT_EQ(weza::uilib::title_column(c.col, c.width, c.length), c.expected)
        << c.col << " " << c.width << " " << c.length;
}

TEST(DrawBox, TitlePlacedAndCut) {
  VideoPage page;
  draw_box(page, {{Row{5}, Col{10}}, Height{4}, Width{20}}, " Error ", 0x74, 0x70, 4, false);
  EXPECT_EQ("\n" + block_text(page, 5, 8, 10, 29), R"(
╔═════ Error ══════╗
║                  ║
║                  ║
╚══════════════════╝
)");
  // One column further right the title starts a column later in the box (17.5 rounds to 18).
  VideoPage page2;
  draw_box(page2, {{Row{5}, Col{11}}, Height{4}, Width{20}}, " Error ", 0x74, 0x70, 4, false);
  EXPECT_EQ(cols_text(page2, 5, 11, 30), "╔══════ Error ═════╗");
  // A title longer than the box is cut so that a frame cell stays on each side of it.
  VideoPage page3;
  draw_box(page3, {{Row{5}, Col{10}}, Height{4}, Width{20}}, "ABCDEFGHIJKLMNOPQRST", 0x74, 0x70, 4,
           false);
  EXPECT_EQ(cols_text(page3, 5, 10, 29), "╔═ABCDEFGHIJKLMNOP═╗");
  EXPECT_EQ(page3.at({Row{5}, Col{28}}).attr, 0x74);
}

TEST(DrawBox, HeightThreeEveryStyleCellByCell) {
  const char* expected[4] = {
      "╓────╖\n║    ║\n╙────╜\n",
      "╒════╕\n│    │\n╘════╛\n",
      "┌────┐\n│    │\n└────┘\n",
      "╔════╗\n║    ║\n╚════╝\n",
  };
  for (int style = 1; style <= 4; ++style) {
    VideoPage page;
    weza::test::fill_pattern(page);
    const auto before = page.cells();
    draw_box(page, {{Row{10}, Col{30}}, Height{3}, Width{6}}, "", 0x1E, 0x2F, style, false);
    EXPECT_EQ(block_text(page, 10, 12, 30, 35), expected[style - 1]) << style;
    for (int r = 0; r < 3; ++r) {
      for (int c = 30; c < 36; ++c) {
        const bool interior = r == 1 && c > 30 && c < 35;
        EXPECT_EQ(page.at({Row{10 + r}, Col{c}}).attr, interior ? 0x2F : 0x1E);
      }
    }
    // Nothing outside the box changes.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (r < 10 || r > 12 || c < 30 || c > 35) {
          ASSERT_EQ(page.at({Row{r}, Col{c}}), before[VideoPage::index({Row{r}, Col{c}})]);
        }
  }
}

TEST(DrawBox, ShadowKeepsTheLowFourBitsOnTheRowBelowAndColumnRight) {
  VideoPage page;
  weza::test::fill_pattern(page);
  for (int i = 0; i < VideoPage::kCells; ++i) page.cell(i).attr = 0xDB;  // blink, bg 5, fg 11
  const auto before = page.cells();
  draw_box(page, {{Row{5}, Col{10}}, Height{4}, Width{8}}, "", 0x70, 0x70, 1, true);
  // The page around the box as a map: B the box, s the shadow (attribute 0x0B), . unchanged
  // (0xDB); any other attribute shows as ?.
  std::string map;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const std::uint8_t attr = page.at({Row{r}, Col{c}}).attr;
      const bool box = c >= 10 && c <= 17 && r >= 5 && r <= 8;
      if (!box) {
        EXPECT_EQ(page.at({Row{r}, Col{c}}).ch, before[VideoPage::index({Row{r}, Col{c}})].ch)
            << c << "," << r;
      }
      if (c < 8 || c > 20 || r < 3 || r > 11) {
        EXPECT_EQ(attr, 0xDB) << c << "," << r;
        continue;
      }
      map += box ? 'B' : attr == 0x0B ? 's' : attr == 0xDB ? '.' : '?';
    }
    if (r >= 3 && r <= 11) map += '\n';
  }
  EXPECT_EQ("\n" + map, R"(
.............
.............
..BBBBBBBB...
..BBBBBBBBs..
..BBBBBBBBs..
..BBBBBBBBs..
...ssssssss..
.............
.............
)");
}

TEST(DrawBox, ShadowOffThePageIsSkipped) {
  VideoPage page;
  for (int i = 0; i < VideoPage::kCells; ++i) page.cell(i).attr = 0x5C;
  draw_box(page, {{Row{22}, Col{61}}, Height{4}, Width{20}}, "", 0x70, 0x70, 1,
           true);  // column 81 and row 26 fall off
  for (int r = 1; r <= 21; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(page.at({Row{r}, Col{c}}).attr, 0x5C) << c << "," << r;
  EXPECT_EQ(page.at({Row{25}, Col{80}}).attr, 0x70);
}

}  // namespace
}  // namespace weza::test
