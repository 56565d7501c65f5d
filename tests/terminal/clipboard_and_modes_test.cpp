// The OSC 52 clipboard sequence and the modes the terminal front sets and undoes, the cursor
// colour among them.
#include <gtest/gtest.h>

#include <string>

#include "support/occurrences.hpp"
#include "terminal/clipboard.hpp"
#include "terminal/terminal_front.hpp"
#include "terminal/vterm_screen.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

struct Base64Case {
  std::string bytes, encoded;
};

TEST(Clipboard, Base64OfTheStandardVectorsAndOfEveryByte) {
  const Base64Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\0", 3), "//4A"},
      {"\xc3\xa4\n", "w6QK"},
  };
  for (const auto& c : cases) EXPECT_EQ(base64(c.bytes), c.encoded) << c.bytes;
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string e = base64(all);
  EXPECT_EQ(e.size(), 344u);
  EXPECT_EQ(e.substr(0, 8), "AAECAwQF");
  EXPECT_EQ(e.substr(336), "/P3+/w==");
}

TEST(Clipboard, SequenceIsOsc52WithBel) {
  EXPECT_EQ(clipboard_sequence("12+3 =   15\nä"), "\x1b]52;c;MTIrMyA9ICAgMTUKw6Q=\x07");
}

TEST(Clipboard, TextBeyondTheLimitIsNotSentAtAll) {
  // 75000 bytes are exactly 100000 base64 bytes; one more byte is one group of 4 more.
  const std::string fits(kMaxClipboardBase64Bytes / 4 * 3, 'x');
  const std::string sequence = clipboard_sequence(fits);
  EXPECT_EQ(sequence.size(), 7 + kMaxClipboardBase64Bytes + 1);
  EXPECT_EQ(clipboard_sequence(fits + "x"), "");
}

TEST(TerminalModes, MouseModesOnlyWithTheMouse) {
  const std::string with = set_up_bytes(platform::MouseReporting::On);
  const std::string without = set_up_bytes(platform::MouseReporting::Off);
  EXPECT_NE(with.find("\x1b[?1003h"), std::string::npos);
  EXPECT_NE(with.find("\x1b[?1006h"), std::string::npos);
  // No mouse mode at all, neither set nor reset, so the terminal's selection stays its own.
  for (const std::string& bytes : {without, restore_bytes(platform::MouseReporting::Off)}) {
    for (const char* mode : {"?1000", "?1002", "?1003", "?1005", "?1006", "?1015"})
      EXPECT_EQ(bytes.find(mode), std::string::npos) << mode;
  }
  const std::string undo = restore_bytes(platform::MouseReporting::On);
  for (const char* off : {"\x1b[?1000l", "\x1b[?1002l", "\x1b[?1003l", "\x1b[?1006l"})
    EXPECT_NE(undo.find(off), std::string::npos) << off + 1;
}

TEST(TerminalModes, BracketedPasteOnAtStartAndOffAtRestore) {
  for (auto mouse : {platform::MouseReporting::On, platform::MouseReporting::Off}) {
    EXPECT_NE(set_up_bytes(mouse).find("\x1b[?2004h"), std::string::npos);
    const std::string undo = restore_bytes(mouse);
    EXPECT_NE(undo.find("\x1b[?2004l"), std::string::npos);
    // The normal screen comes back last, after every mode is undone.
    EXPECT_TRUE(undo.ends_with("\x1b[?1049l"));
  }
}

constexpr std::string_view kCursorColourSet = "\x1b]12;rgb:ff/ff/55\x1b\\";
constexpr std::string_view kCursorColourReset = "\x1b]112\x1b\\";

// The restore bytes are what every way out writes (quit, a stop, an ending signal, a hang-up;
// tests/robustness/cursor_colour_test.cpp runs them), and the set-up bytes what every start and
// every continue after a stop writes.
TEST(TerminalModes, TheCursorColourIsSetAtStartAndGivenBackAtRestore) {
  for (auto mouse : {platform::MouseReporting::On, platform::MouseReporting::Off}) {
    const std::string set_up = set_up_bytes(mouse, CursorColour::Visible);
    const std::string undo = restore_bytes(mouse, CursorColour::Visible);
    EXPECT_EQ(occurrences(set_up, kCursorColourSet), 1u);
    EXPECT_EQ(occurrences(undo, kCursorColourReset), 1u);
    EXPECT_EQ(occurrences(set_up, "\x1b]112"), 0u);
    EXPECT_EQ(occurrences(undo, "\x1b]12;"), 0u);
    EXPECT_LT(undo.find(kCursorColourReset), undo.find("\x1b[?1049l"));
    // Where the colour is the terminal's, neither the colour nor its reset is sent.
    for (const std::string& bytes : {set_up_bytes(mouse, CursorColour::TerminalDefault),
                                     restore_bytes(mouse, CursorColour::TerminalDefault)}) {
      EXPECT_EQ(occurrences(bytes, "\x1b]12;"), 0u);
      EXPECT_EQ(occurrences(bytes, "\x1b]112"), 0u);
    }
  }
}

struct CursorColourCase {
  const char* term;
  ColourMode mode;
  CursorColour want;
};

TEST(TerminalModes, TheCursorColourOnlyWhereTheTerminalTakesAndGivesItBack) {
  using enum ColourMode;
  const auto visible = CursorColour::Visible;
  const auto own = CursorColour::TerminalDefault;
  const CursorColourCase cases[] = {
      {"xterm-256color", Ansi16, visible},
      {"xterm", TrueColour, visible},
      {"tmux-256color", Ansi16, visible},
      {"screen", Ansi16, visible},
      {"vte-256color", TrueColour, visible},
      {"foot", TrueColour, visible},
      {"xterm-256color", Monochrome, own},  // NO_COLOR: no colour of the program's at all
      {"linux", Ansi8, own},                // would print the sequence
      {"cons25", Ansi16, own},
      {"rxvt-unicode-256color", Ansi16, own},  // no OSC 112: the colour would stay
      {"rxvt", Ansi16, own},
      {"dumb", Monochrome, own},
      {"unknown", Ansi16, own},
      {"", Monochrome, own},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cursor_colour_for(c.term, c.mode), c.want)
        << c.term << " mode " << static_cast<int>(c.mode);
}

#ifdef WEZA_HAVE_VTERM
// The screen as text, rows ended by '\n' ('?' for a character beyond ASCII).
std::string shown(const VtScreen& vt) {
  std::string out;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const char32_t g = vt.glyph({Row{r}, Col{c}});
      out += g < 0x80 ? static_cast<char>(g) : '?';
    }
    out += '\n';
  }
  return out;
}

// A terminal that knows the modes: the set-up and the restore put no character on the screen,
// and every sequence ends where it should (a control string left open would swallow what
// follows it).
TEST(TerminalModes, SetUpAndRestoreShowNothingOnATerminal) {
  const std::string blank_row = std::string(80, ' ') + "\n";
  std::string want;
  for (int r = 1; r <= 25; ++r) want += blank_row;
  for (auto mouse : {platform::MouseReporting::On, platform::MouseReporting::Off}) {
    VtScreen vt;
    vt.feed(set_up_bytes(mouse, CursorColour::Visible));
    vt.feed("AB");
    want.replace(0, 2, "AB");
    EXPECT_EQ(shown(vt), want);
    vt.feed(restore_bytes(mouse, CursorColour::Visible));
    vt.feed("CD");
    want.replace(0, 2, "CD");
    EXPECT_EQ(shown(vt), want);
  }
}
#endif

}  // namespace
}  // namespace weza::test
