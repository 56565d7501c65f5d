// Every mode the front sets is undone by its restore: the set-up sequence and every sequence a
// frame may send are read back as modes (terminal_modes.hpp), and each mode set there needs its
// reset in the restore bytes. The reader itself is checked first against small sequences with
// known faults, so that a check which could not fail does not pass for one that holds.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/video.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_front.hpp"
#include "terminal/terminal_modes.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;
using platform::MouseReporting;
using platform::VideoPage;

TEST(ControlSequences, ReadableFormsOfEachKind) {
  std::vector<std::string> texts;
  for (const auto& s : control_sequences("a\x1b[?1049h\x1b[0 q\x1b]12;#00ff00\x07z\x1b]112\x1b\\"
                                         "\x1b"
                                         "7\x0e\x1b(0\x1b[?2026$p\x1b[1;2"))
    texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"CSI ?1049h", "CSI 0 SP q", "OSC 12;#00ff00",
                                             "OSC 112", "ESC 7", "SO", "ESC (0", "CSI ?2026$p",
                                             "CSI 1;2 (unfinished)"}));
}

struct PairCase {
  const char* name;
  std::string set_up;
  std::string restore;
  std::vector<std::string> faults;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class ModePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ModePairs, NameWhatTheRestoreLeavesUndone) {
  EXPECT_EQ(modes_left_set(GetParam().set_up, GetParam().restore), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModePairs,
    ::testing::Values(
        PairCase{"EachSetWithItsReset",
                 "\x1b[?1049h\x1b[?7l\x1b[?2004h\x1b[?1036s\x1b[?1036h\x1b[?1003h\x1b[?1006h"
                 "\x1b[?1002h\x1b[?1000h\x1b[?2026h\x1b[?25l\x1b[1 q\x1b[3;20r\x1b[1;31;44m"
                 "\x1b]12;#00ff00\x07\x0e\x1b(0",
                 "\x1b[0m\x1b[?2026l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?2004l"
                 "\x1b[?7h\x1b[0 q\x1b[?25h\x1b]112\x07\x0f\x1b(B\x1b[?1036r\x1b[r\x1b[?1049l",
                 {}},
        PairCase{"MovesErasesAndQueriesNeedNone",
                 "\x1b[H\x1b[2J\x1b[12;40H\x1b[5C\x1b[K\x1b[3X\x1bM\x1b"
                 "7\x1b"
                 "8\x1b[c"
                 "\x1b[?6n\x1b[?2026$p\x1b]52;c;eA==\x07",
                 "",
                 {}},
        PairCase{"AutowrapLeftOff",
                 "\x1b[?1049h\x1b[?7l",
                 "\x1b[?1049l",
                 {"autowrap off is set by CSI ?7l and not reset: CSI ?7h"}},
        PairCase{"ScrollRegionLeft",
                 "\x1b[2;24r",
                 "\x1b[0m",
                 {"a scroll region is set by CSI 2;24r and not reset: CSI r"}},
        PairCase{"CursorShapeLeft",
                 "\x1b[1 q",
                 "\x1b[?25h",
                 {"the cursor shape is set by CSI 1 SP q and not reset: CSI 0 SP q"}},
        PairCase{"CursorColourLeft",
                 "\x1b]12;#00ff00\x1b\\",
                 "\x1b[0m",
                 {"the cursor colour is set by OSC 12;#00ff00 and not reset: OSC 112"}},
        PairCase{"MouseModeLeft",
                 "\x1b[?1003h\x1b[?1006h",
                 "\x1b[?1006l",
                 {"mouse motion is set by CSI ?1003h and not reset: CSI ?1003l"}},
        PairCase{"RestoreWithoutTheSave",
                 "\x1b[?1036h",
                 "\x1b[?1036r",
                 {"meta sends escape is set by CSI ?1036h without CSI ?1036s before it, so "
                  "CSI ?1036r puts back no saved value"}},
        PairCase{"SaveAfterTheSet",
                 "\x1b[?1036h\x1b[?1036s",
                 "\x1b[?1036r",
                 {"meta sends escape is set by CSI ?1036h without CSI ?1036s before it, so "
                  "CSI ?1036r puts back no saved value"}},
        PairCase{"UnknownModeInTheSetUp",
                 "\x1b[?1049h\x1b[?9h\x1b[>4;1m",
                 "\x1b[?1049l",
                 {"no reset known for CSI ?9h", "no reset known for CSI >4;1m"}},
        PairCase{
            "UnfinishedSequence", "\x1b[?104", "", {"no reset known for CSI ?104 (unfinished)"}},
        PairCase{"RestoreThatSetsAMode",
                 "",
                 "\x1b[?7l\x1b[?1h",
                 {"the restore sets autowrap off: CSI ?7l",
                  "the restore sends CSI ?1h, no known reset"}}),
    [](const auto& info) { return std::string(info.param.name); });

class FrontModes : public ::testing::TestWithParam<MouseReporting> {};

TEST_P(FrontModes, TheRestoreUndoesEveryModeOfTheSetUp) {
  const std::string set_up = set_up_bytes(GetParam());
  EXPECT_EQ(modes_left_set(set_up, restore_bytes(GetParam())), std::vector<std::string>{});
  // The reader sees the set-up's modes at all: each of them counts.
  for (const auto& s : control_sequences(set_up))
    EXPECT_NE(read_mode(s).effect, ModeEffect::Unknown) << s.text;
  EXPECT_FALSE(modes_left_set(set_up, "").empty());
}

INSTANTIATE_TEST_SUITE_P(Mouse, FrontModes,
                         ::testing::Values(MouseReporting::On, MouseReporting::Off),
                         [](const auto& info) {
                           return std::string(info.param == MouseReporting::On ? "WithTheMouse"
                                                                               : "WithoutIt");
                         });

// Frames of every kind the renderer sends, one after another: random cells and colours, the
// cursor hidden and in both shapes, rows moved up and down (a scroll region), the 24-row window,
// narrow boxes and synchronized output. Whatever mode they set, the restore undoes, with the
// mouse or without.
TEST(FrameModes, TheRestoreUndoesEveryModeAFrameSets) {
  for (const ColourMode mode :
       {ColourMode::TrueColour, ColourMode::Ansi16, ColourMode::Ansi8, ColourMode::Monochrome}) {
    std::mt19937 rng(20270101);
    const auto pick = [&](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    VideoPage page;
    page.clear(0x1F);
    Renderer r(mode);
    r.set_synchronized_output(true);
    std::string frames;
    for (int f = 0; f < 200; ++f) {
      if (pick(0, 3) == 0) {
        // Rows moved by one to five: the sheet scrolled.
        const int shift = pick(1, 5) * (pick(0, 1) ? 1 : -1);
        VideoPage moved = page;
        for (int row = 2; row <= 24; ++row) {
          const int from = row + shift;
          for (int col = 1; col <= 80; ++col)
            moved.at({Row{row}, Col{col}}) = from >= 2 && from <= 24
                                                 ? page.at({Row{from}, Col{col}})
                                                 : platform::Cell{'#', 0x1F};
        }
        page = moved;
      }
      for (int e = pick(0, 3) == 0 ? pick(50, 400) : pick(0, 6); e > 0; --e) {
        platform::Cell& c = page.at({Row{pick(1, 25)}, Col{pick(1, 80)}});
        c.ch = static_cast<std::uint8_t>(pick(0, 255));
        if (pick(0, 2) == 0) c.attr = static_cast<std::uint8_t>(pick(0, 255));
      }
      page.set_cursor({Row{pick(1, 25)}, Col{pick(1, 80)}});
      page.set_cursor_visible(pick(0, 5) != 0);
      if (pick(0, 4) == 0) page.set_cursor_shape(pick(0, 1) ? 0 : 6, 7);
      if (pick(0, 30) == 0) r.set_narrow_boxes(!r.narrow_boxes());
      if (pick(0, 40) == 0) r.invalidate();
      frames += r.render(page, pick(0, 5) == 0 ? Viewport{24, pick(1, 25)} : Viewport{});
    }
    for (const MouseReporting mouse : {MouseReporting::On, MouseReporting::Off})
      EXPECT_EQ(modes_left_set(frames, restore_bytes(mouse)), std::vector<std::string>{});
    // The frames did set the modes a frame may set, so each of their resets was looked for.
    std::set<std::string> set;
    for (const auto& s : control_sequences(frames))
      if (read_mode(s).effect == ModeEffect::Sets) set.insert(read_mode(s).mode);
    for (const char* m : {"the pen's colours and attributes", "the hidden cursor",
                          "the cursor shape", "a scroll region", "synchronized output"})
      EXPECT_EQ(set.count(m), 1u) << m;
  }
}

}  // namespace
}  // namespace weza::test
