// Golden screen: the main menu with its Datei box open, as the menu engine leaves it while it
// waits for the first key. Characters and attributes are compared cell by cell.
#include <sstream>

#include "fixture.hpp"
#include "main_menu.hpp"

namespace weza::test {
namespace {

using weza::platform::VideoPage;

// What the main menu does before it runs the engine: a cleared screen and rows 1 to 22 in cyan
// on black.
void main_menu_background(VideoPage& page) {
  page.clear(0x07);
  for (int r = 1; r <= 22; ++r)
    weza::uilib::fast_print(page, {Row{r}, Col{1}}, std::string(80, ' '), 0x03);
}

// Rows of the screen; trailing blanks of a row are left out here and compared as blanks.
constexpr const char* kScreen = R"(
    Datei      Zeilen    Funktionen    Weiteres     Quit
 ╓─────────────────────────────╖
 ║  Speichern    /  F2         ║
 ║  Laden        /  F3         ║
 ║  Löschen                    ║
 ║  Zusammenführen    /ALT+F3  ║
 ║  Drucken           /ALT+F4  ║
 ╙─────────────────────────────╜

















)";

// One letter per cell: B 0x70 (bar, items), H 0x07 (selected title and item, plain screen),
// F 0x74 (frame), c 0x03 (the cyan rows; the shadow keeps their attribute).
constexpr const char* kAttributes = R"(
BBBHHHHHHHBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBccccccccccccccccccccccc
cFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFcccccccccccccccccccccccccccccccccccccccccccccccc
cFHHHHHHHHHHHHHHHHHHHHHHHHHHHHHFcccccccccccccccccccccccccccccccccccccccccccccccc
cFBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFcccccccccccccccccccccccccccccccccccccccccccccccc
cFBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFcccccccccccccccccccccccccccccccccccccccccccccccc
cFBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFcccccccccccccccccccccccccccccccccccccccccccccccc
cFBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFcccccccccccccccccccccccccccccccccccccccccccccccc
cFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFcccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH
HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH
HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH
)";

std::uint8_t attribute_of(char letter) {
  switch (letter) {
    case 'B':
      return 0x70;
    case 'H':
      return 0x07;
    case 'F':
      return 0x74;
    case 'c':
      return 0x03;
  }
  ADD_FAILURE() << "unknown attribute letter " << letter;
  return 0;
}

std::vector<std::string> lines_of(const char* text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the literal starts with a line break
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

struct GoldenTest : weza::test::MenuTest {};

TEST_F(GoldenTest, MainMenuWithDateiOpen) {
  main_menu_background(page);
  // The script ends while the engine waits for its first key: the screen stays as drawn.
  EXPECT_THROW(run(weza::test::main_bar(), weza::test::main_items()), weza::headless::ScriptEnd);

  const auto screen = lines_of(kScreen);
  const auto attributes = lines_of(kAttributes);
  ASSERT_EQ(screen.size(), 25u);
  ASSERT_EQ(attributes.size(), 25u);
  for (int r = 1; r <= 25; ++r) {
    const std::string expected = weza::cp437::from_utf8(screen[static_cast<std::size_t>(r - 1)]);
    const std::string& attr_row = attributes[static_cast<std::size_t>(r - 1)];
    ASSERT_LE(expected.size(), 80u) << r;
    ASSERT_EQ(attr_row.size(), 80u) << r;
    for (int c = 1; c <= 80; ++c) {
      const auto k = static_cast<std::size_t>(c - 1);
      const auto ch = static_cast<std::uint8_t>(k < expected.size() ? expected[k] : ' ');
      EXPECT_EQ(page.at({Row{r}, Col{c}}).ch, ch) << "column " << c << ", row " << r;
      EXPECT_EQ(page.at({Row{r}, Col{c}}).attr, attribute_of(attr_row[k]))
          << "column " << c << ", row " << r;
    }
  }
  EXPECT_EQ(lib.windows.depth(), 2);  // the box's background is saved on the stack
}

}  // namespace
}  // namespace weza::test
