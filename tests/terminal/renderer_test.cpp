// The renderer's byte budget (typing, cursor moves, unchanged frames), its colours through the
// palette, and its output read back through a real terminal emulator.
#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/cp437.hpp"
#include "platform/machine.hpp"
#include "terminal/terminal_front.hpp"
#include "terminal/vterm_screen.hpp"

namespace weza::terminal {

// A colour mode by its name in the test names (beside the enum, where the test framework looks).
void PrintTo(ColourMode mode, std::ostream* os) {
  // Every named mode returns from its case, so the line after the switch is reached only by a
  // value outside them and prints its number.
  switch (mode) {
    case ColourMode::TrueColour:
      *os << "TrueColour";
      return;
    case ColourMode::Ansi16:
      *os << "Ansi16";
      return;
    case ColourMode::Ansi8:
      *os << "Ansi8";
      return;
    case ColourMode::Monochrome:
      *os << "Monochrome";
      return;
  }
  *os << "ColourMode " << static_cast<int>(mode);
}

}  // namespace weza::terminal

namespace weza::test {
namespace {

using namespace weza::terminal;

using platform::VideoPage;

// The page as the program sets it up: colour 0 shows blue, colour 7 bright white, the sheet in
// white on blue, the bottom row in another colour.
VideoPage sheet_page() {
  // In an attribute the low four bits are the foreground and the next three the background: 0x1F
  // is colour 15 on colour 1, and 0x30 is colour 0 on colour 3. The cursor is put on row 5, column
  // 10, the cell the typing tests write to, so they need no move before the glyph.
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  page.clear(0x1F);
  for (int c = 1; c <= 80; ++c) page.at({Row{25}, Col{c}}) = {'-', 0x30};
  page.set_cursor({Row{5}, Col{10}});
  return page;
}

// Gives the expected output for one code page 437 byte: the UTF-8 form of its glyph, even where
// the byte itself would be a control code.
std::string utf8(std::uint8_t b) {
  std::string s;
  cp437::append_utf8(s, b);
  return s;
}

// Every byte below 0x20 the renderer sends must be CR, LF, BS or the Esc of a well-formed
// sequence (CSI ... final, ESC M, or ESC 7 / ESC 8 saving and restoring the cursor): a sheet
// byte never reaches the terminal as a control code.
::testing::AssertionResult only_safe_controls(std::string_view out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    // Bytes from 0x80 up pass as parts of UTF-8 characters. 0x7F is picked out separately because
    // DEL is a control code although it lies above 0x20.
    if (b >= 0x20 && b != 0x7F) continue;
    if (b == '\r' || b == '\n' || b == '\b') continue;
    if (b != 0x1B) return ::testing::AssertionFailure() << "control byte " << int(b) << " at " << i;
    if (i + 1 < out.size() && (out[i + 1] == 'M' || out[i + 1] == '7' || out[i + 1] == '8')) {
      // Steps over the second byte; the loop's own increment steps over the Esc.
      ++i;
      continue;
    }
    if (i + 1 >= out.size() || out[i + 1] != '[')
      return ::testing::AssertionFailure() << "bare Esc at " << i;
    // Parameter and intermediate bytes lie in 0x20 to 0x3F and the final byte in 0x40 to 0x7E. For
    // "\x1b[3 q", j starts at the 3, passes the space and stops at the q, and the scan goes on
    // behind it.
    std::size_t j = i + 2;
    while (j < out.size() && static_cast<unsigned char>(out[j]) >= 0x20 &&
           static_cast<unsigned char>(out[j]) < 0x40)
      ++j;
    if (j >= out.size() || out[j] < 0x40 || out[j] > 0x7E)
      return ::testing::AssertionFailure() << "unfinished sequence at " << i;
    i = j;
  }
  return ::testing::AssertionSuccess();
}

class RendererTest : public ::testing::Test {
 protected:
  VideoPage page = sheet_page();
  Renderer r{ColourMode::Ansi16};
#ifdef WEZA_HAVE_VTERM
  test::VtScreen vt;
#endif
  // Renders the page and hands the same bytes to the emulator. Tests of this fixture draw through
  // here and not through r directly: later frames hold only differences, so an emulator that
  // missed one would no longer match the page.
  std::string frame() {
    std::string out = r.render(page);
#ifdef WEZA_HAVE_VTERM
    vt.feed(out);
#endif
    return out;
  }
  // The first frame paints the whole screen. Sending it here means that the tests measure only
  // what their own changes cost.
  void SetUp() override {
    frame();
  }
};

TEST_F(RendererTest, UnchangedPageCostsNothing) {
  EXPECT_EQ(frame(), "");
  // The cell is written but keeps its value from clear(), so the renderer has to compare contents;
  // reacting to the write itself would send bytes here.
  page.at({Row{3}, Col{3}}).attr = 0x1F;  // written again with what it holds
  EXPECT_EQ(frame(), "");
}

// RendererTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypedCharacter : public RendererTest, public ::testing::WithParamInterface<int> {};

TEST_P(TypedCharacter, CostsItsGlyphAlone) {
  const auto ch = static_cast<std::uint8_t>(GetParam());
  page.at({Row{5}, Col{10}}).ch = ch;
  // Printing at column 10 moves the terminal's cursor to column 11 by itself, so a cursor placed
  // there needs no bytes of its own. Any other position would add a move and break the exact
  // comparison below.
  page.set_cursor({Row{5}, Col{11}});
  const std::string out = frame();
  EXPECT_LE(out.size(), 4u);
  EXPECT_EQ(out, utf8(ch));
#ifdef WEZA_HAVE_VTERM
  EXPECT_EQ(vt.glyph({Row{5}, Col{10}}), cp437::kGlyph[ch]);
  EXPECT_EQ(vt.cursor_col(), 11);
  EXPECT_EQ(vt.cursor_row(), 5);
#endif
}

// Besides plain and accented characters, the list has bytes that a terminal would obey as control
// codes: NUL, Esc, BEL and DEL. They too must go out as glyphs.
INSTANTIATE_TEST_SUITE_P(Glyphs, TypedCharacter,
                         ::testing::Values('a', '7', '=', 0x84, 0xE1, 0xCD, 0xFB, 0x00, 0x1B, 0x07,
                                           0x7F));

// For the x to go out alone, the frame before must leave the terminal's cursor at row 5, column 10
// and the sheet's colours active, although it wrote on row 25 in other colours.
TEST_F(RendererTest, TypingAfterAFrameElsewhereStillCostsTheGlyphAlone) {
  page.at({Row{25}, Col{70}}) = {'4', 0x30};  // the status line changes in its own colours
  frame();
  page.at({Row{5}, Col{10}}).ch = 'x';
  page.set_cursor({Row{5}, Col{11}});
  EXPECT_EQ(frame(), "x");
}

// Columns come before rows here, unlike in the page's positions: Move{10, 6, 10, 5} goes up one
// row in column 10.
struct Move {
  int from_col, from_row, to_col, to_row;
};

void PrintTo(const Move& m, std::ostream* os) {
  *os << "column " << m.from_col << " row " << m.from_row << " to column " << m.to_col << " row "
      << m.to_row;
}

class CursorMove : public RendererTest, public ::testing::WithParamInterface<Move> {};

TEST_P(CursorMove, CostsAtMostEightBytes) {
  const Move m = GetParam();
  page.set_cursor({Row{m.from_row}, Col{m.from_col}});
  // Brings the terminal to the starting position; these bytes are not counted.
  frame();
  page.set_cursor({Row{m.to_row}, Col{m.to_col}});
  const std::string out = frame();
  // Eight bytes is the length of the longest absolute move on this page, "\x1b[25;80H". The start
  // and end differ in every case, so an empty frame would mean a lost move.
  EXPECT_LE(out.size(), 8u);
  EXPECT_FALSE(out.empty());
#ifdef WEZA_HAVE_VTERM
  EXPECT_EQ(vt.cursor_col(), m.to_col);
  EXPECT_EQ(vt.cursor_row(), m.to_row);
#endif
}

INSTANTIATE_TEST_SUITE_P(Moves, CursorMove,
                         ::testing::Values(Move{10, 5, 11, 5}, Move{10, 5, 9, 5},
                                           Move{10, 5, 10, 6}, Move{10, 6, 10, 5},
                                           Move{1, 1, 80, 25}, Move{80, 25, 1, 1},
                                           Move{80, 24, 1, 25}, Move{40, 12, 41, 20},
                                           Move{5, 20, 75, 2}, Move{1, 2, 1, 24},
                                           Move{60, 10, 3, 10}, Move{10, 5, 18, 5}));

TEST_F(RendererTest, ComparesColoursThroughThePalette) {
  // 0x0F and 0x1F both show white on blue once colour 0 is blue: no bytes for the change.
  page.at({Row{8}, Col{20}}).attr = 0x0F;
  EXPECT_EQ(frame(), "");
  // Changing the palette changes what the cells show.
  page.set_palette(1, 4);
  // No cell was written since the last frame, yet each cell using colour 1 now shows red. The
  // renderer must therefore compare the colours shown, not the attributes stored.
  const std::string out = frame();
  EXPECT_FALSE(out.empty());
#ifdef WEZA_HAVE_VTERM
  // The PC and ANSI number red and blue the other way round: PC colour 4 is ANSI 1, and PC colour
  // 1 is ANSI 4.
  EXPECT_EQ(vt.bg_index({Row{8}, Col{30}}), 1);   // ANSI red
  EXPECT_EQ(vt.bg_index({Row{8}, Col{20}}), 4);   // still colour 0, shown blue
  EXPECT_EQ(vt.fg_index({Row{8}, Col{30}}), 15);  // bright white
#endif
}

TEST_F(RendererTest, HiddenCursorAndShapes) {
  page.set_cursor_visible(false);
  EXPECT_NE(frame().find("\x1b[?25l"), std::string::npos);
#ifdef WEZA_HAVE_VTERM
  EXPECT_FALSE(vt.cursor_visible());
#endif
  page.set_cursor_visible(true);
  page.set_cursor_shape(0, 7);
  const std::string block = frame();
  EXPECT_NE(block.find("\x1b[1 q"), std::string::npos) << block;
  EXPECT_NE(block.find("\x1b[?25h"), std::string::npos);
  page.set_cursor_shape(11, 12);
  // The cursor is already shown, so the shape must go out alone, without a second show sequence.
  EXPECT_EQ(frame(), "\x1b[3 q");
#ifdef WEZA_HAVE_VTERM
  EXPECT_TRUE(vt.cursor_visible());
  EXPECT_EQ(vt.cursor_shape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
#endif
  // The page's visible flag is still set; the start line alone makes the renderer hide the cursor.
  page.set_cursor_shape(0x20, 7);  // the BIOS way of hiding it
  EXPECT_EQ(frame(), "\x1b[?25l");
}

TEST_F(RendererTest, InvalidateRepaintsEverything) {
  r.invalidate();
  const std::string out = frame();
  // rfind with position 0 can match only at the start, so this asks whether the frame begins by
  // resetting the attributes, homing the cursor and clearing the screen.
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  // The page has 80 x 25 = 2000 cells and a glyph takes at least one byte, so with the opening
  // sequence a full repaint must be longer than 2000.
  EXPECT_GT(out.size(), 2000u);
  EXPECT_EQ(frame(), "");
}

TEST(RendererSync, WrapsOnlyLargeFramesAndOnlyWhenTheTerminalKnowsTheMode) {
  VideoPage page = sheet_page();
  Renderer plain(ColourMode::Ansi16);
  EXPECT_EQ(plain.render(page).find("\x1b[?2026h"), std::string::npos);

  Renderer sync(ColourMode::Ansi16);
  sync.set_synchronized_output(true);
  const std::string full = sync.render(page);
  EXPECT_EQ(full.rfind("\x1b[?2026h", 0), 0u);
  EXPECT_TRUE(full.ends_with("\x1b[?2026l"));
  page.at({Row{5}, Col{10}}).ch = 'a';
  page.set_cursor({Row{5}, Col{11}});
  // The two markers take 8 bytes each, so wrapping this frame would send 16 bytes more for a
  // single character.
  EXPECT_EQ(sync.render(page), "a");
}

TEST(RendererOutput, NeverSendsASheetByteAsAControlCode) {
  for (ColourMode mode :
       {ColourMode::TrueColour, ColourMode::Ansi16, ColourMode::Ansi8, ColourMode::Monochrome}) {
    VideoPage page;
    // Bytes and attributes both run through all 256 values, the attributes because 7 is odd and i
    // * 7 therefore repeats only after 256 cells.
    for (int i = 0; i < VideoPage::kCells; ++i)
      page.cell(i) = {static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i * 7)};
    Renderer r(mode);
    const std::string full = r.render(page);
    EXPECT_TRUE(only_safe_controls(full));
    // Changing every third cell makes the second frame a partial one with gaps, so cursor moves
    // are checked too. The new bytes again include control codes: 0x0E becomes 0x1B.
    for (int i = 0; i < VideoPage::kCells; i += 3) page.cell(i).ch ^= 0x15;
    EXPECT_TRUE(only_safe_controls(r.render(page)));
  }
}

struct ModeCase {
  const char* term;
  const char* colorterm;
  const char* no_color;
  ColourMode expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "TERM=" << c.term << " COLORTERM=" << c.colorterm << " NO_COLOR=" << c.no_color;
}

class ColourModeChoice : public ::testing::TestWithParam<ModeCase> {};

// The values are passed in as arguments, so the result does not depend on the environment in which
// the tests run.
TEST_P(ColourModeChoice, FollowsTheEnvironment) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(choose_colour_mode(c.term, c.colorterm, c.no_color), c.expected)
      << c.term << " / " << c.colorterm << " / " << c.no_color;
}

// NO_COLOR wins over everything else, whatever its text. Without COLORTERM even a 256-colour
// terminal gets 16 colours, and an empty or unlisted kind of TERM such as "dumb" gets none.
INSTANTIATE_TEST_SUITE_P(
    Environments, ColourModeChoice,
    ::testing::Values(ModeCase{"xterm-256color", "truecolor", "", ColourMode::TrueColour},
                      ModeCase{"xterm-256color", "24bit", "", ColourMode::TrueColour},
                      ModeCase{"xterm-256color", "", "", ColourMode::Ansi16},
                      ModeCase{"tmux-256color", "", "", ColourMode::Ansi16},
                      ModeCase{"screen", "", "", ColourMode::Ansi16},
                      ModeCase{"linux", "", "", ColourMode::Ansi8},
                      ModeCase{"xterm-256color", "truecolor", "1", ColourMode::Monochrome},
                      ModeCase{"linux", "", "yes", ColourMode::Monochrome},
                      ModeCase{"vt100", "", "", ColourMode::Monochrome},
                      ModeCase{"vt220", "", "", ColourMode::Monochrome},
                      ModeCase{"xterm-mono", "", "", ColourMode::Monochrome},
                      ModeCase{"dumb", "", "", ColourMode::Monochrome},
                      ModeCase{"", "", "", ColourMode::Monochrome}));

TEST(TerminalFrontAttach, SetsTheMonochromeEquipmentWordWithoutColours) {
  platform::ManualClock clock;
  platform::CapturePrinter printer;
  TerminalFront mono(ColourMode::Monochrome);
  platform::Machine m(mono, clock, printer);
  mono.attach(m);
  EXPECT_TRUE(m.video.monochrome());

  TerminalFront colour(ColourMode::Ansi16);
  platform::Machine m2(colour, clock, printer);
  colour.attach(m2);
  EXPECT_FALSE(m2.video.monochrome());
}

#ifdef WEZA_HAVE_VTERM

TEST(RendererInEmulator, AllBytesShowAsTheirGlyphsInTheirColours) {
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  // The attribute changes every third cell, so the output has both runs of one colour and colour
  // changes. The mask 0x7F keeps bit 7, the blink bit, clear.
  for (int i = 0; i < VideoPage::kCells; ++i)
    page.cell(i) = {static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>((i / 3) & 0x7F)};
  Renderer r(ColourMode::TrueColour);
  test::VtScreen vt;
  vt.feed(r.render(page));
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const platform::Cell c = page.at({Row{row}, Col{col}});
      // ASSERT stops at the first wrong cell; one slipped cursor would otherwise report nearly the
      // whole page.
      ASSERT_EQ(vt.glyph({Row{row}, Col{col}}), cp437::kGlyph[c.ch]) << col << "," << row;
      ASSERT_EQ(vt.fg({Row{row}, Col{col}}), vga_rgb(page.palette(c.attr & 15)))
          << col << "," << row;
      ASSERT_EQ(vt.bg({Row{row}, Col{col}}), vga_rgb(page.palette((c.attr >> 4) & 7)))
          << col << "," << row;
    }
  }
}

// Without colours each kind of cell the program paints keeps an attribute of its own, and no
// colour is sent. With the program's palette (colour 0 blue, 7 bright white): typed text on the
// sheet plain, results underlined, the bars and the block highlight bold, boxes and menus
// reverse, a box's selected line plain in it, the switch shown on in a bar reverse.
struct MonochromeCase {
  const char* name;
  std::uint8_t attr;
  bool bold, reverse, underline;
};

void PrintTo(const MonochromeCase& c, std::ostream* os) {
  *os << c.name;
}

class MonochromeCells : public ::testing::TestWithParam<MonochromeCase> {};

TEST_P(MonochromeCells, CarryTheirOwnAttribute) {
  const MonochromeCase& c = GetParam();
  VideoPage page = sheet_page();
  page.at({Row{3}, Col{4}}) = {'7', c.attr};
  Renderer r(ColourMode::Monochrome);
  test::VtScreen vt;
  vt.feed(r.render(page));
  const VTermScreenCell cell = vt.cell({Row{3}, Col{4}});
  EXPECT_EQ(cell.attrs.bold != 0, c.bold);
  EXPECT_EQ(cell.attrs.reverse != 0, c.reverse);
  EXPECT_EQ(cell.attrs.underline != 0, c.underline);
  EXPECT_EQ(vt.fg({Row{3}, Col{4}}), -1);
  EXPECT_EQ(vt.bg({Row{3}, Col{4}}), -1);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramColours, MonochromeCells,
    ::testing::Values(MonochromeCase{"TypedText", 0x1F, false, false, false},
                      MonochromeCase{"Result", 0x1E, false, false, true},
                      MonochromeCase{"BlockHighlightAndBars", 0x3F, true, false, false},
                      MonochromeCase{"SwitchOnInABar", 0x30, false, true, false},
                      MonochromeCase{"HeaderWordHighlighted", 0x34, false, true, false},
                      MonochromeCase{"BoxOrMenu", 0x70, false, true, false},
                      MonochromeCase{"SelectedLineInABox", 0x07, false, false, false},
                      MonochromeCase{"SelectedFileInTheList", 0x6F, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet as the user sees it: typed text, a result behind its "=" and a marked block, each
// told from the others in every frame, also when only the attribute of a cell changes.
TEST(RendererInEmulator, MonochromeTellsTypedTextResultsAndTheBlockApart) {
  VideoPage page = sheet_page();
  const std::string typed = "Brot 3+4 =";
  for (int i = 0; i < static_cast<int>(typed.size()); ++i)
    page.at({Row{2}, Col{1 + i}}) = {static_cast<std::uint8_t>(typed[static_cast<std::size_t>(i)]),
                                     0x1F};
  // The result text is "   7": its blanks stay plain, as the ground behind the menus (cyan
  // blanks on blue) does, so that no line runs where the colour of a blank would show nowhere.
  for (int col = 11; col <= 13; ++col) page.at({Row{2}, Col{col}}) = {' ', 0x1E};
  page.at({Row{2}, Col{14}}) = {'7', 0x1E};
  for (int col = 1; col <= 80; ++col) page.at({Row{10}, Col{col}}) = {' ', 0x03};
  Renderer r(ColourMode::Monochrome);
  test::VtScreen vt;
  vt.feed(r.render(page));
  const auto look = [&vt](int col, int row = 2) {
    const VTermScreenCellAttrs a = vt.cell({Row{row}, Col{col}}).attrs;
    return std::to_string(a.bold) + std::to_string(a.reverse) + std::to_string(a.underline);
  };
  EXPECT_EQ(look(1), "000");
  EXPECT_EQ(look(13), "000");
  EXPECT_EQ(look(14), "001");
  EXPECT_EQ(look(40, 10), "000");
  // The block is marked over the typed word: same glyphs, another attribute.
  for (int col = 1; col <= 4; ++col) page.at({Row{2}, Col{col}}).attr = 0x3F;
  vt.feed(r.render(page));
  EXPECT_EQ(look(1), "100");
  EXPECT_EQ(look(5), "000");
  EXPECT_EQ(look(14), "001");
  // And unmarked again.
  for (int col = 1; col <= 4; ++col) page.at({Row{2}, Col{col}}).attr = 0x1F;
  vt.feed(r.render(page));
  EXPECT_EQ(look(1), "000");
  EXPECT_EQ(look(14), "001");
}

TEST(RendererInEmulator, EightColoursShowBrightForegroundsAsBold) {
  VideoPage page;
  page.clear(0x4E);  // yellow on red
  Renderer r(ColourMode::Ansi8);
  test::VtScreen vt;
  vt.feed(r.render(page));
  // 0x4E is foreground 14 on background 4. Foreground 14 is 6 plus the bright bit 8: 6 becomes
  // ANSI 3, and the bright bit becomes bold, since eight colours leave no number for it.
  EXPECT_EQ(vt.fg_index({Row{5}, Col{5}}), 3);
  EXPECT_EQ(vt.bg_index({Row{5}, Col{5}}), 1);
  EXPECT_TRUE(vt.cell({Row{5}, Col{5}}).attrs.bold);
}

// Random edits frame after frame: after each frame the emulator shows exactly the page. This
// checks every cursor-move and SGR shortcut against a real terminal.
class RandomFrames : public ::testing::TestWithParam<ColourMode> {};

TEST_P(RandomFrames, EmulatorShowsThePageAfterEveryFrame) {
  // The fixed seed repeats the same frames on each run, so the frame number in a failure message
  // can be reached again.
  std::mt19937 rng(20261222);
  VideoPage page = sheet_page();
  Renderer r(GetParam());
  test::VtScreen vt;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int f = 0; f < 300; ++f) {
    // About one frame in four gets 50 to 400 edits and the others at most six, so both large
    // repaints and the short paths for small changes are used.
    const int edits = pick(0, 3) == 0 ? pick(50, 400) : pick(0, 6);
    for (int e = 0; e < edits; ++e) {
      platform::Cell& c = page.at({Row{pick(1, 25)}, Col{pick(1, 80)}});
      // Half of the edits change the byte and a third the attribute, independently, so some change
      // both and some nothing.
      if (pick(0, 1)) c.ch = static_cast<std::uint8_t>(pick(0, 255));
      if (pick(0, 2) == 0) c.attr = static_cast<std::uint8_t>(pick(0, 255));
    }
    if (pick(0, 30) == 0) page.set_palette(pick(0, 15), static_cast<std::uint8_t>(pick(0, 15)));
    page.set_cursor({Row{pick(1, 25)}, Col{pick(1, 80)}});
    page.set_cursor_visible(pick(0, 5) != 0);
    // Now and then a full repaint comes in the middle, to check that the differences sent after it
    // start from the right state.
    if (pick(0, 60) == 0) r.invalidate();
    const std::string out = r.render(page);
    ASSERT_TRUE(only_safe_controls(out)) << "frame " << f;
    // Page, renderer and emulator live through all 300 frames, so a wrong guess about the
    // terminal's cursor or colours in one frame can still show up in a later one.
    vt.feed(out);
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const platform::Cell c = page.at({Row{row}, Col{col}});
        ASSERT_EQ(vt.glyph({Row{row}, Col{col}}), cp437::kGlyph[c.ch])
            << "frame " << f << " " << col << "," << row;
        // Attribute bit 7 is blink, not a bright background, and must reach the terminal in all
        // four modes.
        ASSERT_EQ(vt.cell({Row{row}, Col{col}}).attrs.blink, (c.attr & 0x80) ? 1u : 0u);
        // Only true colour can give the exact palette values; the other modes map to fewer
        // colours, so for them just glyph, blink and cursor are compared.
        if (GetParam() == ColourMode::TrueColour) {
          ASSERT_EQ(vt.fg({Row{row}, Col{col}}), vga_rgb(page.palette(c.attr & 15)));
          ASSERT_EQ(vt.bg({Row{row}, Col{col}}), vga_rgb(page.palette((c.attr >> 4) & 7)));
        }
      }
    }
    ASSERT_EQ(vt.cursor_visible(), page.cursor_visible()) << "frame " << f;
    // A hidden cursor may stand anywhere after a frame, so its position counts only while it is
    // shown.
    if (page.cursor_visible()) {
      ASSERT_EQ(vt.cursor_col(), page.cursor_col()) << "frame " << f;
      ASSERT_EQ(vt.cursor_row(), page.cursor_row()) << "frame " << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomFrames,
                         ::testing::Values(ColourMode::TrueColour, ColourMode::Ansi16,
                                           ColourMode::Ansi8, ColourMode::Monochrome));

// The renderer compares only the rows written since its last frame: a page that changed in any
// other way (another page, a page assigned whole, the same page through another viewport) must
// still show as it is.
TEST(RendererInEmulator, ShowsPagesThatChangedWithoutTheirCellsWritten) {
  Renderer r(ColourMode::TrueColour);
  test::VtScreen vt(80, 24);
  const auto shows = [&](const VideoPage& page, Viewport view) -> ::testing::AssertionResult {
    vt.feed(r.render(page, view));
    for (int row = 1; row <= view.rows; ++row)
      for (int col = 1; col <= 80; ++col) {
        const platform::Cell c = page.at({Row{view.page_row(row)}, Col{col}});
        if (vt.glyph({Row{row}, Col{col}}) != cp437::kGlyph[c.ch] ||
            vt.bg({Row{row}, Col{col}}) != vga_rgb(page.palette((c.attr >> 4) & 7)))
          return ::testing::AssertionFailure() << "screen row " << row << " col " << col;
      }
    return ::testing::AssertionSuccess();
  };
  const auto write_row = [](VideoPage& page, int row, char ch, std::uint8_t attr) {
    for (int col = 1; col <= 80; ++col)
      page.at({Row{row}, Col{col}}) = {static_cast<std::uint8_t>(ch), attr};
  };
  VideoPage a = sheet_page();
  for (int row = 1; row <= 25; ++row) write_row(a, row, static_cast<char>('A' + row), 0x1F);
  const Viewport hiding_2{24, 2}, hiding_24{24, 24};
  ASSERT_TRUE(shows(a, hiding_2));
  // The same page through another viewport of as many rows, nothing written.
  EXPECT_TRUE(shows(a, hiding_24));
  EXPECT_TRUE(shows(a, hiding_2));
  // Another page, its cells written before the renderer ever saw it.
  VideoPage b = a;
  write_row(b, 10, 'x', 0x4E);
  EXPECT_TRUE(shows(b, hiding_2));
  EXPECT_TRUE(shows(a, hiding_2));
  // A page assigned whole, then a row written as usual.
  write_row(b, 11, 'y', 0x2F);
  a = b;
  EXPECT_TRUE(shows(a, hiding_2));
  write_row(a, 12, 'z', 0x1F);
  EXPECT_TRUE(shows(a, hiding_2));
}

#else

// Keeps the suite present in builds without the library, so that the report shows a skip with its
// reason instead of silently having fewer tests.
TEST(RendererInEmulator, NeedsLibvterm) {
  GTEST_SKIP() << "libvterm (Debian libvterm-dev) is not installed: emulator checks skipped";
}

#endif

}  // namespace
}  // namespace weza::test
