// The input dialog: geometry, colours, the value handed back and the restore.
#include "core/cp437.hpp"
#include "fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using weza::Text;
using weza::platform::Cell;
using weza::platform::Machine;
using weza::platform::VideoPage;
using weza::test::cols_text;

// Calls input_dialog on a headless library and checks the drawn box, the answer and the restored
// screen. The call blocks until an end key arrives, so each test queues its keys and looks on the
// front first. A look runs while the dialog waits, the only time its cells can be seen; checks
// after the call see the closed dialog.
struct InputDialogTest : weza::test::HookTest {};

TEST_F(InputDialogTest, LoadDialogGeometryCellByCell) {
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  const std::vector<Text> lines = {" Daten laden aus angegebener Datei "_cp437,
                                   " oder zum MENÜ mit Leertaste, dann bestätigen "_cp437};
  front.then([&](Machine& mm) {
    const VideoPage& p = mm.video;
    // W 50, H 7 at column 15, row 15: columns 15..64, rows 15..21.
    EXPECT_EQ("\n" + weza::test::block_text(p, 15, 21, 15, 64), R"(
╓──────────────────── Eingabe ───────────────────╖
║         ╓────────────────────╖                 ║
║  LADEN  ║datei.txt           ║                 ║
║         ╙────────────────────╜                 ║
║  Daten laden aus angegebener Datei             ║
║  oder zum MENÜ mit Leertaste, dann bestätigen  ║
╙────────────────────────────────────────────────╜
)");
    for (int r = 15; r <= 21; ++r)
      for (int c = 15; c <= 64; ++c) {
        // The label takes 7 cells, so the field starts at 15 + 4 + 7 = 26 and its 20 visible cells
        // end at 45. The small frame around it keeps the box colour.
        const bool field = r == 17 && c >= 26 && c <= 45;
        ASSERT_EQ(p.at({Row{r}, Col{c}}).attr, field ? 0x07 : 0x70) << c << "," << r;
      }
    // The cursor stands on the first field cell.
    EXPECT_EQ(p.cursor_col(), 26);
    EXPECT_EQ(p.cursor_row(), 17);
    // Shadow: column 65 on rows 16..22 and row 22 from column 16 to 65.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        if (c >= 15 && c <= 64 && r >= 15 && r <= 21) continue;
        // The shadow changes no character: masking with 0x0F keeps the foreground and clears the
        // background, so a cell of 0x4E becomes 0x0E.
        Cell expected = before[VideoPage::index({Row{r}, Col{c}})];
        if ((c == 65 && r >= 16 && r <= 22) || (r == 22 && c >= 16 && c <= 65))
          expected.attr &= 0x0F;
        ASSERT_EQ(p.at({Row{r}, Col{c}}), expected) << c << "," << r;
      }
  });
  front.key("\r");
  const auto result = lib.input_dialog(" Eingabe ", lines, " LADEN ", "datei.txt", 80, 20,
                                       weza::input::kTextChars, "\x1B\r");
  EXPECT_TRUE(front.done());
  EXPECT_EQ(result.value, "datei.txt");
  EXPECT_EQ(result.key, "\r");
  EXPECT_EQ(page.cells(), before);
  // The depth counts from 1, so 1 means that no window is left open.
  EXPECT_EQ(lib.windows.depth(), 1);
}

// The first typed character replaces the default "alt". Esc hands back the typed text as well, so
// only the key tells a caller that the input was ended with Esc.
TEST_F(InputDialogTest, TypedValueAndEscape) {
  for (char c : std::string("neu")) front.key(std::string(1, c));
  front.key("\x1B");
  const auto result =
      lib.input_dialog(" Eingabe ", {}, "Name", "alt", 12, 12, weza::input::kTextChars, "\x1B\r");
  EXPECT_EQ(result.value, "neu");
  EXPECT_EQ(result.key, "\x1B");
}

TEST_F(InputDialogTest, WithoutLinesTheWidthComesFromLabelAndField) {
  // W = 4 + 10 + 3 + 4 = 21, H = 5: column 30, rows 17..21.
  front.then([](Machine& mm) {
    EXPECT_EQ(mm.video.at({Row{17}, Col{30}}).ch, 0xD6);
    EXPECT_EQ(mm.video.at({Row{17}, Col{50}}).ch, 0xB7);
    EXPECT_EQ(mm.video.at({Row{21}, Col{50}}).ch, 0xBD);
    EXPECT_EQ(mm.video.at({Row{18}, Col{37}}).ch, 0xD6);  // inner box at x + 4 + 3
    EXPECT_EQ(cols_text(mm.video, 19, 32, 35), "Name");
  });
  front.key("\r");
  lib.input_dialog("", {}, "Name", "", 10, 10, weza::input::kTextChars, "\r");
  // The checks above run only if the look was reached, and an empty script proves that it was.
  EXPECT_TRUE(front.done());
}

}  // namespace
}  // namespace weza::test
