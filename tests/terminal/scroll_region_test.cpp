// The renderer's moved rows and saved cursor: a sheet that scrolls, a row inserted or deleted and
// the 24-row window moving by one row cost the new rows alone, the header's line number costs a
// few bytes beside a cursor move, and every such frame, read back through a terminal emulator,
// shows the same screen as a full repaint of the page.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/cp437.hpp"
#include "terminal/renderer.hpp"
#include "terminal/vterm_screen.hpp"

namespace weza::terminal {
namespace {

using platform::VideoPage;

// The header in the sheet's foreground on cyan, as the program has it.
constexpr std::uint8_t kHeader = 0x3F;
constexpr std::uint8_t kSheet = 0x1F;
constexpr std::uint8_t kStatus = 0x70;

// Sheet row n as the program writes it: a task of its own length and digits, or a blank row.
std::string sheet_line(int n) {
  if (n % 7 == 3) return "";
  std::string s = "Posten " + std::to_string(n) + ": " + std::to_string(n * 37 % 1000) + "*" +
                  std::to_string(n % 13 + 2) + " =";
  if (n % 2) s += "   " + std::to_string(n * 37 % 1000 * (n % 13 + 2));
  return s.substr(0, 80);
}

void put_text(VideoPage& page, int row, const std::string& text, std::uint8_t attr) {
  for (int c = 1; c <= 80; ++c)
    page.at({Row{row}, Col{c}}) = {
        static_cast<std::uint8_t>(
            c <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(c - 1)] : ' '),
        attr};
}

// The page of a sheet window showing sheet rows from first on: header, 23 rows, status line.
VideoPage sheet_window(int first, int cursor_row) {
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  put_text(page, 1, " RECHNEN SPEICHERN LADEN  ZEILE " + std::to_string(first + cursor_row - 2),
           kHeader);
  for (int row = 2; row <= 24; ++row) put_text(page, row, sheet_line(first + row - 2), kSheet);
  put_text(page, 25, "  MEN\x9A MIT ALT+F1 AUFRUFEN", kStatus);
  page.set_cursor({Row{cursor_row}, Col{1}});
  return page;
}

#ifdef WEZA_HAVE_VTERM

// What a full repaint of the page shows, cell for cell, against what vt shows.
::testing::AssertionResult same_as_repaint(const test::VtScreen& vt, const VideoPage& page,
                                           ColourMode mode, Viewport view = {}) {
  Renderer fresh(mode);
  test::VtScreen expected(80, view.rows);
  expected.feed(fresh.render(page, view));
  for (int row = 1; row <= view.rows; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const VTermScreenCell want = expected.cell({Row{row}, Col{col}});
      const VTermScreenCell got = vt.cell({Row{row}, Col{col}});
      const bool blank = expected.glyph({Row{row}, Col{col}}) == U' ';
      if (expected.glyph({Row{row}, Col{col}}) != vt.glyph({Row{row}, Col{col}}) ||
          expected.bg({Row{row}, Col{col}}) != vt.bg({Row{row}, Col{col}}) ||
          want.attrs.blink != got.attrs.blink || want.attrs.reverse != got.attrs.reverse ||
          want.attrs.underline != got.attrs.underline ||
          // The foreground of a blank shows nowhere; terminals differ in what they fill in.
          (!blank && (expected.fg({Row{row}, Col{col}}) != vt.fg({Row{row}, Col{col}}) ||
                      want.attrs.bold != got.attrs.bold)))
        return ::testing::AssertionFailure()
               << "cell " << col << "," << row << ": glyph " << int(vt.glyph({Row{row}, Col{col}}))
               << " expected " << int(expected.glyph({Row{row}, Col{col}})) << ", bg "
               << vt.bg({Row{row}, Col{col}}) << " expected " << expected.bg({Row{row}, Col{col}})
               << ", blink " << got.attrs.blink << " expected " << want.attrs.blink << ", reverse "
               << got.attrs.reverse << " expected " << want.attrs.reverse << ", underline "
               << got.attrs.underline << " expected " << want.attrs.underline;
    }
  }
  if (expected.cursor_visible() != vt.cursor_visible())
    return ::testing::AssertionFailure() << "cursor visibility";
  if (vt.cursor_visible() &&
      (expected.cursor_col() != vt.cursor_col() || expected.cursor_row() != vt.cursor_row()))
    return ::testing::AssertionFailure()
           << "cursor at " << vt.cursor_col() << "," << vt.cursor_row() << ", expected "
           << expected.cursor_col() << "," << expected.cursor_row();
  return ::testing::AssertionSuccess();
}

bool scrolls(std::string_view out) {
  return out.find("\x1b[r") != std::string_view::npos;
}

// One step of the sheet and what it may cost.
struct SheetStep {
  const char* name;
  int first_before, cursor_before;  // sheet row at the top of the window, cursor screen row
  int first_after, cursor_after;
  std::size_t budget_bytes;
};

void PrintTo(const SheetStep& s, std::ostream* os) {
  *os << s.name << " (sheet row " << s.first_before << " to " << s.first_after
      << " at the top, at most " << s.budget_bytes << " bytes)";
}

class SheetScroll : public ::testing::TestWithParam<SheetStep> {};

TEST_P(SheetScroll, CostsTheNewRowsAloneAndShowsThePage) {
  const SheetStep& s = GetParam();
  Renderer r(ColourMode::Ansi16);
  test::VtScreen vt;
  const VideoPage before = sheet_window(s.first_before, s.cursor_before);
  vt.feed(r.render(before));
  const VideoPage after = sheet_window(s.first_after, s.cursor_after);
  const std::string out = r.render(after);
  vt.feed(out);
  EXPECT_TRUE(scrolls(out)) << out;
  EXPECT_LE(out.size(), s.budget_bytes) << ::testing::PrintToString(out);
  EXPECT_TRUE(same_as_repaint(vt, after, ColourMode::Ansi16));
}

INSTANTIATE_TEST_SUITE_P(Steps, SheetScroll,
                         ::testing::Values(SheetStep{"DownOnTheLastRow", 100, 24, 101, 24, 100},
                                           SheetStep{"UpOnTheFirstRow", 100, 2, 99, 2, 100},
                                           SheetStep{"SevenRowsDown", 100, 24, 107, 24, 7 * 100},
                                           SheetStep{"NineRowsUp", 100, 2, 91, 2, 9 * 100},
                                           SheetStep{"LongSheetRowTwoThousand", 1977, 24, 1978, 24,
                                                     100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row inserted at the cursor (the rows below move down) or deleted there (they move up): only
// the rows below the cursor scroll.
TEST(RowsMoved, InsertAndDeleteScrollTheRowsBelowTheCursor) {
  Renderer r(ColourMode::TrueColour);
  test::VtScreen vt;
  VideoPage page = sheet_window(40, 10);
  vt.feed(r.render(page));

  VideoPage inserted = page;
  for (int row = 24; row > 10; --row)
    for (int c = 1; c <= 80; ++c) inserted.at({Row{row}, Col{c}}) = page.at({Row{row - 1}, Col{c}});
  put_text(inserted, 10, "", kSheet);
  std::string out = r.render(inserted);
  vt.feed(out);
  EXPECT_TRUE(scrolls(out));
  EXPECT_NE(out.find("\x1b[10;24r"), std::string::npos) << out;
  EXPECT_LE(out.size(), 60u);
  EXPECT_TRUE(same_as_repaint(vt, inserted, ColourMode::TrueColour));

  out = r.render(page);  // and deleted again
  vt.feed(out);
  EXPECT_TRUE(scrolls(out));
  EXPECT_LE(out.size(), 100u);
  EXPECT_TRUE(same_as_repaint(vt, page, ColourMode::TrueColour));
}

// A frame takes rows whose page cells only moved from what it built for the last frame. Where the
// palette changed in the same frame (a colour scheme chosen while the sheet scrolls), or the
// cells kept their glyphs but not their colours, the rows are built again: the emulator shows the
// new colours, not the moved rows' old ones.
TEST(RowsMoved, TakeTheColoursOfTheirFrame) {
  Renderer r(ColourMode::TrueColour);
  test::VtScreen vt;
  VideoPage page = sheet_window(40, 24);
  vt.feed(r.render(page));

  VideoPage repainted = sheet_window(41, 24);
  repainted.set_palette(0, 4);
  vt.feed(r.render(repainted));
  EXPECT_TRUE(same_as_repaint(vt, repainted, ColourMode::TrueColour));

  VideoPage recoloured = sheet_window(42, 24);
  recoloured.set_palette(0, 4);
  for (int c = 1; c <= 80; ++c) recoloured.at({Row{12}, Col{c}}).attr = 0x4E;
  vt.feed(r.render(recoloured));
  EXPECT_TRUE(same_as_repaint(vt, recoloured, ColourMode::TrueColour));

  // And back: the rows that come back are those of two frames ago, not the last one's.
  VideoPage back = sheet_window(41, 24);
  back.set_palette(0, 4);
  vt.feed(r.render(back));
  EXPECT_TRUE(same_as_repaint(vt, back, ColourMode::TrueColour));
}

// The 24-row window of a 25-row page leaving out another row moves the rows between the two by
// one: the scroll region does it where they are many, and only one row is written. Here the
// sheet's last row comes into view above the status line (row 2 left out in place of row 24),
// then the header bar gives way to row 2, and the sheet's last row goes again.
TEST(WindowOfTwentyFourRows, LeavingOutAnotherRowCostsOneRow) {
  Renderer r(ColourMode::Ansi16);
  test::VtScreen vt(80, 24);
  VideoPage page = sheet_window(1, 5);
  struct Step {
    int hidden_row, cursor_row, cursor_screen_row;
    bool scrolls;
  };
  bool first = true;
  for (const Step step : {Step{24, 7, 7, false}, Step{2, 24, 23, true}, Step{1, 25, 24, false},
                          Step{24, 7, 7, true}}) {
    const Viewport view{24, step.hidden_row};
    page.set_cursor({Row{step.cursor_row}, Col{3}});
    const std::string out = r.render(page, view);
    vt.feed(out);
    if (!first) {
      EXPECT_EQ(scrolls(out), step.scrolls) << step.hidden_row;
      EXPECT_LE(out.size(), 120u) << step.hidden_row;
    }
    first = false;
    EXPECT_TRUE(same_as_repaint(vt, page, ColourMode::Ansi16, view)) << step.hidden_row;
    EXPECT_EQ(vt.cursor_row(), step.cursor_screen_row) << step.hidden_row;
  }
}

// The header's line number changes with every vertical move: both together cost at most 18
// bytes, in the emulator the cursor is where the page has it and typing there costs its glyph.
struct LineNumberStep {
  const char* name;
  int from_row, to_row;  // screen rows of the cursor, in column 1
};

void PrintTo(const LineNumberStep& s, std::ostream* os) {
  *os << s.name << " (row " << s.from_row << " to " << s.to_row << ")";
}

class LineNumber : public ::testing::TestWithParam<LineNumberStep> {};

TEST_P(LineNumber, ChangesWithTheCursorInEighteenBytes) {
  const LineNumberStep& s = GetParam();
  Renderer r(ColourMode::Ansi16);
  test::VtScreen vt;
  VideoPage page = sheet_window(1, s.from_row);
  vt.feed(r.render(page));
  page = sheet_window(1, s.to_row);
  const std::string out = r.render(page);
  vt.feed(out);
  EXPECT_LE(out.size(), 18u) << ::testing::PrintToString(out);
  EXPECT_TRUE(same_as_repaint(vt, page, ColourMode::Ansi16));
  page.at({Row{s.to_row}, Col{1}}).ch = 'x';
  page.set_cursor({Row{s.to_row}, Col{2}});
  const std::string typed = r.render(page);
  vt.feed(typed);
  EXPECT_EQ(typed, "x");
  EXPECT_TRUE(same_as_repaint(vt, page, ColourMode::Ansi16));
}

INSTANTIATE_TEST_SUITE_P(Moves, LineNumber,
                         ::testing::Values(LineNumberStep{"Down", 5, 6}, LineNumberStep{"Up", 6, 5},
                                           LineNumberStep{"DownToTheLastRow", 23, 24},
                                           LineNumberStep{"UpToTheFirstRow", 3, 2},
                                           LineNumberStep{"ToTheNextTen", 10, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random pages that scroll in random bands by random distances, with random edits and cursors,
// in every colour mode, in 25 rows and through a 24-row window: after every frame the emulator
// shows what a full repaint of the page shows.
struct RandomCase {
  ColourMode mode;
  bool fill_in_current_colour;
  int rows;
};

// The case's test name, which also says all there is to it.
std::string random_case_name(const RandomCase& c) {
  static constexpr std::array<const char*, 4> kModes = {"TrueColour", "Ansi16", "Ansi8",
                                                        "Monochrome"};
  return std::string(kModes[static_cast<std::size_t>(c.mode)]) +
         (c.fill_in_current_colour ? "" : "DefaultFill") + std::to_string(c.rows) + "Rows";
}

void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << random_case_name(c);
}

class RandomScrolledFrames : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomScrolledFrames, ShowTheSameScreenAsAFullRepaint) {
  const RandomCase& rc = GetParam();
  std::mt19937 rng(20261223);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto random_row = [&](VideoPage& page, int row) {
    const std::uint8_t attr = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : kSheet);
    std::string text;
    for (int n = pick(0, 79); n > 0; --n) text += static_cast<char>(pick(0, 255));
    put_text(page, row, text, attr);
    if (pick(0, 4) == 0)
      page.at({Row{row}, Col{pick(1, 80)}}).attr = static_cast<std::uint8_t>(pick(0, 255));
  };
  VideoPage page;
  page.set_palette(0, 1);
  page.set_palette(7, 15);
  for (int row = 1; row <= 25; ++row) random_row(page, row);
  TerminalAbilities abilities;
  abilities.fill_in_current_colour = rc.fill_in_current_colour;
  Renderer r(rc.mode, abilities);
  test::VtScreen vt(80, rc.rows);
  int scrolled = 0;
  for (int f = 0; f < 250; ++f) {
    const int top = pick(1, 24);
    const int bottom = pick(top + 1, 25);
    const int span = bottom - top + 1;
    const int m = pick(1, std::min(span - 1, 8));
    if (pick(0, 1)) {  // up: rows move towards the top, new ones come in at the bottom
      for (int row = top; row <= bottom - m; ++row)
        for (int c = 1; c <= 80; ++c) page.at({Row{row}, Col{c}}) = page.at({Row{row + m}, Col{c}});
      for (int row = bottom - m + 1; row <= bottom; ++row) random_row(page, row);
    } else {
      for (int row = bottom; row >= top + m; --row)
        for (int c = 1; c <= 80; ++c) page.at({Row{row}, Col{c}}) = page.at({Row{row - m}, Col{c}});
      for (int row = top; row < top + m; ++row) random_row(page, row);
    }
    for (int e = pick(0, 3); e > 0; --e)
      page.at({Row{pick(1, 25)}, Col{pick(1, 80)}}).ch = static_cast<std::uint8_t>(pick(0, 255));
    if (pick(0, 40) == 0) page.set_palette(pick(0, 15), static_cast<std::uint8_t>(pick(0, 15)));
    page.set_cursor({Row{pick(1, 25)}, Col{pick(1, 80)}});
    page.set_cursor_visible(pick(0, 5) != 0);
    // On 24 rows any one row may be the one left out, and it changes from frame to frame.
    const Viewport view{rc.rows, rc.rows == 25 ? 0 : pick(1, 25)};
    if (view.screen_row(page.cursor_row()) == 0)
      page.set_cursor({Row{view.page_row(1)}, Col{page.cursor_col()}});
    const std::string out = r.render(page, view);
    scrolled += scrolls(out) ? 1 : 0;
    vt.feed(out);
    ASSERT_TRUE(same_as_repaint(vt, page, rc.mode, view)) << "frame " << f;
  }
  // Most frames moved a block of rows big enough to be worth scrolling.
  EXPECT_GT(scrolled, 100);
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomScrolledFrames,
                         ::testing::Values(RandomCase{ColourMode::TrueColour, true, 25},
                                           RandomCase{ColourMode::Ansi16, true, 25},
                                           RandomCase{ColourMode::Ansi8, true, 25},
                                           RandomCase{ColourMode::Monochrome, true, 25},
                                           RandomCase{ColourMode::Ansi16, false, 25},
                                           RandomCase{ColourMode::TrueColour, true, 24},
                                           RandomCase{ColourMode::Ansi8, false, 24},
                                           RandomCase{ColourMode::Monochrome, true, 24}),
                         [](const auto& info) { return random_case_name(info.param); });

// Where the terminal has no scroll region, moved rows are written cell by cell, and the cursor
// is never saved: the screen still ends up right.
TEST(NoScrollRegion, WritesMovedRowsCellByCell) {
  Renderer r(ColourMode::Monochrome, terminal_abilities("dumb", ""));
  test::VtScreen vt;
  VideoPage page = sheet_window(100, 24);
  vt.feed(r.render(page));
  for (int first = 101; first <= 110; ++first) {
    page = sheet_window(first, 24 - (first % 3));
    const std::string out = r.render(page);
    vt.feed(out);
    EXPECT_EQ(out.find("\x1b[r"), std::string::npos);
    EXPECT_EQ(out.find("\x1b"
                       "7"),
              std::string::npos);
    ASSERT_TRUE(same_as_repaint(vt, page, ColourMode::Monochrome)) << first;
  }
}

#else

TEST(ScrollRegion, NeedsLibvterm) {
  GTEST_SKIP() << "libvterm (Debian libvterm-dev) is not installed: emulator checks skipped";
}

#endif

struct AbilityCase {
  const char* term;
  const char* tmux;
  bool scroll_region;
  bool fill_in_current_colour;
};

void PrintTo(const AbilityCase& c, std::ostream* os) {
  *os << "TERM=" << c.term << (*c.tmux ? " in tmux" : "");
}

class Abilities : public ::testing::TestWithParam<AbilityCase> {};

TEST_P(Abilities, FollowTheTerminalsName) {
  const AbilityCase& c = GetParam();
  const TerminalAbilities a = terminal_abilities(c.term, c.tmux);
  EXPECT_EQ(a.scroll_region, c.scroll_region) << c.term;
  EXPECT_EQ(a.fill_in_current_colour, c.fill_in_current_colour) << c.term << " / " << c.tmux;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Abilities,
    ::testing::Values(AbilityCase{"xterm-256color", "", true, true},
                      AbilityCase{"linux", "", true, true},
                      AbilityCase{"tmux-256color", "/tmp/tmux-0/default,1,0", true, true},
                      AbilityCase{"screen", "/tmp/tmux-0/default,1,0", true, true},
                      AbilityCase{"screen", "", true, false},
                      AbilityCase{"screen.xterm-256color", "", true, false},
                      AbilityCase{"screen-bce", "", true, true},
                      AbilityCase{"vt100", "", true, true}, AbilityCase{"dumb", "", false, false},
                      AbilityCase{"", "", false, false}));

}  // namespace
}  // namespace weza::terminal
