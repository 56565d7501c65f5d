// A marked block on the terminal's clipboard: its text row by row, and the commands that offer
// it (completing the mark, Ausschneiden, Kopieren) and those that do not.
#include "editor/block_clipboard.hpp"

#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct TextCase {
  const char* name;
  std::string block_utf8;
  int first_position;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class ClipboardText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ClipboardText, RowsJoinedByNewlinesWithoutTrailingBlanks) {
  const TextCase& c = GetParam();
  EXPECT_EQ(editor::block_clipboard_text(cp437::from_utf8(c.block_utf8), c.first_position),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ClipboardText,
    ::testing::Values(
        TextCase{"OneRow", "12+3 =  x  ", pos(1, 1), "12+3 =  x"},
        TextCase{"LeadingBlanksStay", "  x", pos(1, 5), "  x"},
        // From column 78 the first row holds three cells, the next row starts at column 1.
        TextCase{"TwoRows", "abc" + std::string("de   "), pos(1, 78), "abc\nde"},
        TextCase{"BlankMiddleRow", "a" + std::string(80, ' ') + "b", pos(2, 80), "a\n\nb"},
        TextCase{"WholeRows", std::string(79, '-') + "|" + "x", pos(0, 1),
                 std::string(79, '-') + "|\nx"},
        TextCase{"GlyphsAsUtf8", "Äpfel ½ ≥ ╔═╗", pos(1, 1), "Äpfel ½ ≥ ╔═╗"},
        TextCase{"UnwrittenCellsAreBlank", std::string("a\0\0b\0", 5), pos(1, 1), "a  b"},
        TextCase{"AllBlank", "     ", pos(1, 1), ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(BlockClipboard, CompletingTheMarkOffersTheBlock) {
  Scenario s;
  s.type("12+3 =").key(key::F(1)).run();
  EXPECT_NE(s.row(2).find("12+3 =   15"), std::string::npos) << s.row(2);
  s.go(2, 1).key(key::CtrlF(1)).run();
  EXPECT_TRUE(s.rig.front.clipboard.empty());  // the first mark alone offers nothing
  s.go(3, 4).key(key::CtrlF(1)).run();
  ASSERT_EQ(s.rig.front.clipboard.size(), 1u);
  // The display text from row 2, column 1 to row 3, column 4. The result shown after the task
  // is not part of the block (the block commands never move results; F1 computes them anew).
  EXPECT_EQ(s.rig.front.clipboard[0], "12+3 =\n");
}

TEST(BlockClipboard, MarkedEndFirstGivesTheSameText) {
  Scenario s;
  s.go(3, 70).type("Ölpreis 1");
  s.go(4, 1).type("über");
  s.go(4, 4).key(key::CtrlF(1));
  s.go(3, 72).key(key::CtrlF(1)).run();
  ASSERT_EQ(s.rig.front.clipboard.size(), 1u);
  EXPECT_EQ(s.rig.front.clipboard[0], "preis 1\nüber");
}

TEST(BlockClipboard, AusschneidenAndKopierenOfferItEinfuegenAndPressenDoNot) {
  Scenario s;
  s.type("abcdefgh");
  s.go(2, 2).key(key::CtrlF(1));
  s.go(2, 4).key(key::CtrlF(1));
  s.run();
  ASSERT_EQ(s.rig.front.clipboard.size(), 1u);
  s.go(5, 1).key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Enter).run();  // Kopieren
  ASSERT_EQ(s.rig.front.clipboard.size(), 2u);
  EXPECT_EQ(s.rig.front.clipboard[1], "bcd");
  s.go(6, 1).key(key::CtrlF(2)).key(key::Down).key(key::Enter).run();  // Einfügen
  s.key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Down).key(key::Enter).run();
  EXPECT_EQ(s.rig.front.clipboard.size(), 2u);  // Pressen
  s.key(key::CtrlF(2)).key(key::Enter).run();   // Ausschneiden
  ASSERT_EQ(s.rig.front.clipboard.size(), 3u);
  EXPECT_EQ(s.rig.front.clipboard[2], s.program.ed.mark.block_text.substr(0, 3));
}

}  // namespace
}  // namespace weza::test
