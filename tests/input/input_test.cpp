// Key texts, character sets, the monochrome flag, cursor shapes, print at and the mouse wrapper.
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "headless/headless_front.hpp"
#include "input/direct_video.hpp"
#include "input/keytexts.hpp"
#include "input/mouse.hpp"
#include "strings/words.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using namespace weza::input;

TEST(CharacterSets, TextCharsHoldTheGermanKeyboard) {
  // Together with the check for doubles below, this fixes the set at 98 different characters.
  EXPECT_EQ(kTextChars.size(), 98u);
  // These are the code page 437 bytes of ß, ä, ö, ü, Ä, Ö, Ü and §.
  for (unsigned char c : {0xE1, 0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0x15})
    EXPECT_NE(kTextChars.find(static_cast<char>(c)), std::string::npos) << int{c};
  for (char c : std::string_view("azAZ09 \"'`\\<>#+-*^!$%&/()[]=?_;:,."))
    EXPECT_NE(kTextChars.find(c), std::string::npos) << c;
  for (char c : std::string_view("~{}|@")) EXPECT_EQ(kTextChars.find(c), std::string::npos) << c;
  // No character twice, no control character but the § byte.
  for (std::size_t i = 0; i < kTextChars.size(); ++i) {
    // find returns the first position, so a second copy of a character would give an index smaller
    // than i.
    EXPECT_EQ(kTextChars.find(kTextChars[i]), i) << i;
    // Where char is signed, a byte such as 0x84 is negative and would fail the comparison with
    // 0x20 without this cast.
    const auto b = static_cast<unsigned char>(kTextChars[i]);
    EXPECT_TRUE(b >= 0x20 || b == 0x15) << i;
  }
  // The order counts too, not only the set: the text starts with the bottom letter row of a German
  // keyboard and ends with the quotation mark.
  EXPECT_EQ(kTextChars.substr(0, 10), "yxcvbnm,.-");
  EXPECT_EQ(kTextChars.back(), '"');
}

TEST(CharacterSets, SeparatorsAreTheWordBreaks) {
  const std::string separators(strings::kWordSeparators);
  EXPECT_EQ(separators, ",;.:!§$%&/()[]=?<>#^+-*_\\' \""_cp437.str());
  EXPECT_EQ(separators.size(), 28u);
  // § takes two bytes in UTF-8 but one in code page 437, which is why the expected text is
  // converted and the § sits at index 5 as a single byte.
  EXPECT_EQ(separators[5], '\x15');
}

TEST(KeyTextsTable, ExtendedKeysAreZeroAndScanCode) {
  const KeyTexts k;
  const std::pair<const std::string*, int> extended[] = {
      {&k.right, 77},       {&k.left, 75},       {&k.up, 72},         {&k.down, 80},
      {&k.home, 71},        {&k.end, 79},        {&k.del, 83},        {&k.ins, 82},
      {&k.ctrl_right, 116}, {&k.ctrl_left, 115}, {&k.ctrl_home, 119}, {&k.ctrl_end, 117},
  };
  for (const auto& [key, scan] : extended) {
    // The size comes first because the two index accesses below rely on it; a text built from a
    // plain C string would end at the zero byte.
    ASSERT_EQ(key->size(), 2u);
    EXPECT_EQ((*key)[0], '\0');
    EXPECT_EQ(static_cast<unsigned char>((*key)[1]), scan);
  }
  EXPECT_EQ(k.escape, "\x1B");
  EXPECT_EQ(k.enter, "\r");
  EXPECT_EQ(k.backspace, "\b");
  EXPECT_EQ(k.tab, "\t");
  // A control key's code is its letter's place in the alphabet: P is 16, T is 20, Y is 25.
  EXPECT_EQ(k.ctrl_p, std::string(1, 16));
  EXPECT_EQ(k.ctrl_t, std::string(1, 20));
  EXPECT_EQ(k.ctrl_y, std::string(1, 25));
}

TEST(Display, MonochromeFlagFromEquipmentBits) {
  EXPECT_EQ(monochrome_flag(0x0030), 1);
  // Bits 4 and 5 must both be set: 0x4473 & 0x30 is 0x30 and gives 1, while 0x20 or 0x10 alone
  // gives 0.
  EXPECT_EQ(monochrome_flag(0x4473), 1);  // other bits do not matter
  EXPECT_EQ(monochrome_flag(0x0020), 0);
  EXPECT_EQ(monochrome_flag(0x0010), 0);
  EXPECT_EQ(monochrome_flag(0x0000), 0);
}

TEST(Display, CursorShapesPerModeAndDisplay) {
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(cursor_shape(0, false), (CursorShape{7, 7}));
  EXPECT_EQ(cursor_shape(1, false), (CursorShape{4, 7}));
  EXPECT_EQ(cursor_shape(0, true), (CursorShape{11, 12}));
  EXPECT_EQ(cursor_shape(1, true), (CursorShape{7, 12}));
}

TEST(PrintAt, WritesCellsAndLeavesCursorAndConsole) {
  weza::headless::Rig rig;
  auto& v = rig.machine.video;
  v.set_cursor({Row{5}, Col{5}});
  const auto attr_before = rig.machine.console.attribute();
  // H, a and l fill columns 78 to 80 of row 3; the second l and the o land in columns 1 and 2 of
  // row 4.
  print_at(rig.machine, {Row{3}, Col{78}}, "Hallo", 0x1E);
  EXPECT_EQ(v.at({Row{3}, Col{78}}), (weza::platform::Cell{'H', 0x1E}));
  EXPECT_EQ(v.at({Row{3}, Col{80}}), (weza::platform::Cell{'l', 0x1E}));
  // Past column 80 the run goes on at the start of the next row.
  EXPECT_EQ(v.at({Row{4}, Col{1}}), (weza::platform::Cell{'l', 0x1E}));
  EXPECT_EQ(v.at({Row{4}, Col{2}}), (weza::platform::Cell{'o', 0x1E}));
  // The cell behind the text keeps its old blank and colour, so the run ends with its last
  // character.
  EXPECT_EQ(v.at({Row{4}, Col{3}}), (weza::platform::Cell{' ', 0x07}));
  EXPECT_EQ(v.cursor_col(), 5);
  EXPECT_EQ(v.cursor_row(), 5);
  EXPECT_EQ(rig.machine.console.attribute(), attr_before);
}

TEST(PrintAt, EmptyTextAndCellsOffThePageWriteNothing) {
  weza::headless::Rig rig;
  const auto before = rig.machine.video.cells();
  print_at(rig.machine, {Row{10}, Col{10}}, "", 0x4F);
  fast_print(rig.machine.video, {Row{26}, Col{80}}, "xyz", 0x4F);  // after row 25
  fast_print(rig.machine.video, {Row{0}, Col{1}}, "xyz", 0x4F);    // before row 1
  EXPECT_EQ(rig.machine.video.cells(), before);
  // x and y take columns 79 and 80 and z falls off the page. The check of row 1, column 1 below
  // shows that it does not wrap round to the top.
  fast_print(rig.machine.video, {Row{25}, Col{79}}, "xyz", 0x4F);  // the last two cells only
  EXPECT_EQ(rig.machine.video.at({Row{25}, Col{80}}).ch, 'y');
  EXPECT_EQ(rig.machine.video.at({Row{1}, Col{1}}).ch, ' ');
}

TEST(PrintAt, ControlBytesAreGlyphs) {
  weza::headless::Rig rig;
  // Carriage return, line feed and bell must land in cells as characters instead of acting on the
  // cursor or the speaker.
  print_at(rig.machine, {Row{1}, Col{1}}, std::string("\r\n\x15\x07", 4), 0x07);
  EXPECT_EQ(rig.machine.video.at({Row{1}, Col{1}}).ch, '\r');
  EXPECT_EQ(rig.machine.video.at({Row{1}, Col{2}}).ch, '\n');
  // row_text gives UTF-8, so the four glyphs take 3 + 3 + 2 + 3 = 11 bytes.
  EXPECT_EQ(weza::headless::row_text(rig.machine.video, 1).substr(0, 11), "♪◙§•");
}

TEST(MouseWrapper, NoDriverMeansNoCall) {
  weza::headless::Rig rig;
  // A position off the middle makes a reset visible, as it would change the 123 read back below.
  rig.machine.mouse.set_position(123, 45);
  Mouse mouse(rig.machine.mouse);
  EXPECT_EQ(mouse.detect(), 0);
  // A reset would have moved the pointer to the middle of the screen.
  EXPECT_EQ(rig.machine.mouse.read().x_units, 123);
  EXPECT_EQ(mouse.present(), 0);
}

TEST(MouseWrapper, DetectResetsAnInstalledDriver) {
  weza::headless::Rig rig;
  rig.machine.mouse.set_installed(true);
  rig.machine.mouse.set_position(123, 45);
  Mouse mouse(rig.machine.mouse);
  EXPECT_EQ(mouse.detect(), 0xFFFF);
  EXPECT_NE(rig.machine.mouse.read().x_units, 123);
  // The test hands the answer of detect to set_present itself, and present then reports it as
  // nonzero.
  mouse.set_present(mouse.detect());
  EXPECT_NE(mouse.present(), 0);
}

TEST(MouseWrapper, PositionSpeedReadAndButtonKeys) {
  weza::headless::Rig rig;
  rig.machine.mouse.set_installed(true);
  Mouse mouse(rig.machine.mouse);
  mouse.set_speed(10, 10);
  EXPECT_EQ(rig.machine.mouse.speed_h(), 10);
  EXPECT_EQ(rig.machine.mouse.speed_v(), 10);
  mouse.set_position(300, 100);
  rig.machine.mouse.press(3);
  const auto r = mouse.read();
  EXPECT_EQ(r.x_units, 300);
  EXPECT_EQ(r.y_units, 100);
  EXPECT_EQ(r.buttons, 3);
  // A wrong key is put in first, so the check below proves that set_button_keys overwrites it with
  // Enter.
  mouse.left_key = "x";
  mouse.set_button_keys();
  EXPECT_EQ(mouse.left_key, "\r");
  EXPECT_EQ(mouse.other_key, "\x1B");
}

}  // namespace
}  // namespace weza::test
