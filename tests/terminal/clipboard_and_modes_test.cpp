// The OSC 52 clipboard sequence and the modes the terminal front sets and undoes.
#include <gtest/gtest.h>

#include <string>

#include "terminal/clipboard.hpp"
#include "terminal/terminal_front.hpp"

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

}  // namespace
}  // namespace weza::test
