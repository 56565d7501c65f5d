// The message box: geometry, colours, the wait for one key and the restore.
#include <string>

#include "core/cp437.hpp"
#include "fixture.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using weza::Text;
using weza::platform::Cell;
using weza::platform::VideoPage;
using weza::test::block_text;
using weza::test::cols_text;

// Shows message boxes on a headless screen and checks their place, colours, cuts and clean
// removal. message_box blocks until a key or a mouse button comes, so show queues the look and the
// closing key before it calls the box. The look therefore sees the open box, and code after show
// sees the screen once it has closed. Boxes stand on the bottom row and grow upwards with the
// number of lines.
struct MessageBoxTest : weza::test::HookTest {
  // Shows the box, runs look while it waits, then closes it with key.
  void show(std::string_view title, const std::vector<Text>& lines,
            std::function<void(VideoPage&)> look, std::string key = "x") {
    front.then([look](weza::platform::Machine& mm) { look(mm.video); });
    front.key(std::move(key));
    lib.message_box(title, lines);
  }
};

TEST_F(MessageBoxTest, ThreeLinesGeometryCellByCell) {
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  // The longest line sets the width, 30 + 4 = 34, and three lines with two frame rows give height
  // 5. The uneven lengths show that shorter lines are filled up to the frame.
  const std::vector<Text> lines = {std::string(25, 'a'), std::string(24, 'b'),
                                   std::string(30, 'c')};
  bool looked = false;
  show(" Titel ", lines, [&](VideoPage& p) {
    looked = true;
    // Width 34, height 5: columns 23..56, rows 21..25.
    EXPECT_EQ("\n" + block_text(p, 21, 25, 23, 56), R"(
╔════════════ Titel ═════════════╗
║ aaaaaaaaaaaaaaaaaaaaaaaaa      ║
║ bbbbbbbbbbbbbbbbbbbbbbbb       ║
║ cccccccccccccccccccccccccccccc ║
╚════════════════════════════════╝
)");
    for (int r = 21; r <= 25; ++r)
      for (int c = 23; c <= 56; ++c) {
        // The title lies on row 21 and so has the frame colour too.
        const bool frame = r == 21 || r == 25 || c == 23 || c == 56;
        ASSERT_EQ(p.at({Row{r}, Col{c}}).attr, frame ? 0x74 : 0x70) << c << "," << r;
      }
    // The shadow darkens column 57 on rows 22 to 25, nothing else outside the box.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        // No lower limit is needed for the rows: the box ends on row 25, so there is no row below
        // it for a shadow.
        if (c >= 23 && c <= 56 && r >= 21) continue;
        Cell expected = before[VideoPage::index({Row{r}, Col{c}})];
        if (c == 57 && r >= 22) expected.attr &= 0x0F;
        ASSERT_EQ(p.at({Row{r}, Col{c}}), expected) << c << "," << r;
      }
  });
  // Without this flag a look that never ran would pass unnoticed, together with all its checks.
  EXPECT_TRUE(looked);
  EXPECT_EQ(page.cells(), before);
  EXPECT_EQ(lib.windows.depth(), 1);
}

TEST_F(MessageBoxTest, OddWidthAndFullHeight) {
  // Half of 35 rounded down is 17, and 40 - 17 = 23, so the box starts at the same column as one
  // of width 34 and reaches one column further right.
  show("", {std::string(31, 'w')}, [](VideoPage& p) {  // width 35
    EXPECT_EQ(p.at({Row{23}, Col{22}}).ch, ' ');
    EXPECT_EQ(p.at({Row{23}, Col{23}}).ch, 0xC9);
    EXPECT_EQ(p.at({Row{23}, Col{57}}).ch, 0xBB);
    EXPECT_EQ(p.at({Row{25}, Col{57}}).ch, 0xBC);
  });
  std::vector<Text> lines;
  // 23 lines and two frame rows use all 25 rows, so this is the most text a box can show.
  for (int i = 1; i <= 23; ++i) lines.push_back("Zeile " + std::to_string(i));
  show(" T ", lines, [](VideoPage& p) {
    EXPECT_EQ(p.at({Row{1}, Col{40 - 6}}).ch, 0xC9);  // width 13: the box fills rows 1 to 25
    EXPECT_EQ(cols_text(p, 2, 36, 42), "Zeile 1");
    EXPECT_EQ(cols_text(p, 24, 36, 43), "Zeile 23");
    EXPECT_EQ(p.at({Row{25}, Col{34}}).ch, 0xC8);
  });
}

// Only the lines set the width, here 10 + 4 = 14. The cut leaves a corner and one line cell on
// each side of the title.
TEST_F(MessageBoxTest, LongTitleIsCutAndDoesNotWiden) {
  show("ABCDEFGHIJKLMNOP", {"1234567890"}, [](VideoPage& p) {
    // Width 14 at column 33: the title keeps 10 characters and starts at column 35.
    EXPECT_EQ(cols_text(p, 23, 33, 46), "╔═ABCDEFGHIJ═╗");
  });
}

TEST_F(MessageBoxTest, MonochromeFrameIsBlackOnGrey) {
  page.set_equipment_word(VideoPage::kMonoEquipment);
  lib.initialise(1);
  show(" M ", {"x"}, [](VideoPage& p) {
    // A single "x" makes a box 5 wide and 3 high, so this cell is its upper left corner and the
    // next one checked is the text.
    EXPECT_EQ(p.at({Row{23}, Col{38}}).attr, 0x70);
    EXPECT_EQ(p.at({Row{24}, Col{40}}).attr, 0x70);
  });
}

TEST_F(MessageBoxTest, AnExtendedKeyIsOneKey) {
  show(
      " ", {"x"}, [](VideoPage&) {}, weza::platform::extended_key(weza::scan::kF1));
  // An extended key is made of two characters. If the box took only the first, the second would
  // reach the next read as a key of its own.
  EXPECT_FALSE(m.keyboard.available());
  EXPECT_TRUE(front.done());
}

TEST_F(MessageBoxTest, TooManyOrTooLongLinesStayOnTheScreen) {
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  // Both limits are exceeded: 23 of the 30 lines and 76 of the 90 characters fit.
  std::vector<Text> lines(30, std::string(90, 'z'));
  show(" ", lines, [](VideoPage& p) {
    // 76 + 4 = 80 wide and 25 high: the whole screen, the last row's frame on row 25.
    EXPECT_EQ(p.at({Row{1}, Col{1}}).ch, 0xC9);
    EXPECT_EQ(p.at({Row{1}, Col{80}}).ch, 0xBB);
    EXPECT_EQ(p.at({Row{25}, Col{80}}).ch, 0xBC);
    EXPECT_EQ(cols_text(p, 24, 1, 80), "║ " + std::string(76, 'z') + " ║");
  });
  EXPECT_EQ(page.cells(), before);
}

TEST(MessageBoxMouse, AButtonClosesTheBox) {
  weza::headless::Rig rig;
  // The driver must be there before initialise, so this test builds its own rig instead of using
  // the fixture.
  rig.machine.mouse.set_installed(true);
  weza::uilib::Library lib(rig.machine);
  lib.initialise(1);
  // No release follows, so the press alone has to close the box.
  rig.front.push(weza::headless::MouseButtonStep{2, true});
  lib.message_box(" ", {"x"});
  EXPECT_TRUE(rig.front.script_empty());
  EXPECT_EQ(lib.windows.depth(), 1);
}

}  // namespace
}  // namespace weza::test
