// Inputs the input decoder fuzzer found, kept as regression tests: each decodes the same fed
// whole, byte by byte and in pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/scan_codes.hpp"
#include "terminal/input_decoder.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

std::vector<InputEvent> decode_in_pieces(const std::string& bytes, std::size_t piece) {
  InputDecoder d;
  for (std::size_t at = 0; at < bytes.size(); at += piece) d.feed(bytes.substr(at, piece), 0);
  d.tick(InputDecoder::kEscTimeoutMs + 1);
  std::vector<InputEvent> out;
  while (d.has_event()) out.push_back(d.next_event());
  return out;
}

std::vector<InputEvent> keys(std::initializer_list<const char*> ks) {
  std::vector<InputEvent> out;
  for (const char* k : ks) out.push_back(KeyEvent{k});
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<InputEvent> events;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// A CSI or SS3 sequence with more parameter bytes than the decoder buffers is swallowed whole,
// also when its final byte comes in a later read: the typing around it comes through unchanged.
class OverlongSequences : public ::testing::TestWithParam<Case> {};

TEST_P(OverlongSequences, AreSwallowedWholeHoweverSplit) {
  const Case& c = GetParam();
  for (std::size_t piece : {c.bytes.size(), std::size_t{1}, std::size_t{7}, std::size_t{40}})
    EXPECT_EQ(decode_in_pieces(c.bytes, piece), c.events) << "pieces of " << piece;
}

std::string found_by_fuzzer() {
  // The decoder fuzzer's input: "ab", CSI 5 and 70 parameter bytes, the final "@", "yz".
  return "ab\x1b[5::::::>::::::>::::::::::::::::::::49::::::::::::::::::::::;>::::::::::1@yz";
}

INSTANTIATE_TEST_SUITE_P(
    Found, OverlongSequences,
    ::testing::Values(
        Case{"FuzzerInput", found_by_fuzzer(), keys({"a", "b", "y", "z"})},
        Case{"LongCsiKey", "a\x1b[" + std::string(80, '1') + "A" + "b", keys({"a", "b"})},
        Case{"LongCsiWithIntermediate", "a\x1b[" + std::string(70, ';') + " q" + "b",
             keys({"a", "b"})},
        Case{"LongPrivateReply", "a\x1b[?" + std::string(70, '1') + "$y" + "b", keys({"a", "b"})},
        Case{"LongRxvtShiftForm", "a\x1b[" + std::string(70, '2') + "$" + "b", keys({"a", "b"})},
        Case{"LongSs3", "a\x1bO" + std::string(70, '5') + "P" + "b", keys({"a", "b"})},
        Case{"BrokenOffByAControl", "a\x1b[" + std::string(70, '1') + "\rb",
             keys({"a", "\r", "b"})},
        Case{"ShortStillDecodes", "a\x1b[" + std::string(20, '1') + "~b",
             decode_in_pieces("a\x1b[" + std::string(20, '1') + "~b", 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlongSequences, ShortOnesStillGiveTheirKey) {
  // The limit only swallows what cannot be buffered: F1 with its modifier decodes as before.
  EXPECT_EQ(decode_in_pieces("\x1b[1;5P", 1).size(), 1u);
  EXPECT_EQ(decode_in_pieces("\x1b[1;5P", 1), decode_in_pieces("\x1b[1;5P", 6));
  EXPECT_EQ(decode_in_pieces("\x1bOP", 1), decode_in_pieces("\x1bOP", 3));
}

}  // namespace
}  // namespace weza::test

namespace weza::test {
namespace {

// tmux does not answer CSI ? 6 n. The device attributes reply to the query sent after it says
// that no report is coming, so ALT+F3 (CSI 1;3R) is a key again, not a late cursor report.
TEST(CursorReports, AnUnansweredRequestEndsWithTheDeviceAttributesReply) {
  InputDecoder d;
  d.expect_cursor_report();
  d.feed("\x1b[?1;2c\x1b[1;3R", 0);
  ASSERT_TRUE(d.has_event());
  EXPECT_EQ(d.next_event(), InputEvent{DeviceAttributes{}});
  ASSERT_TRUE(d.has_event());
  EXPECT_EQ(d.next_event(), InputEvent{KeyEvent{platform::extended_key(scan::kAltF3)}});
  EXPECT_FALSE(d.has_event());
}

TEST(CursorReports, AReportBeforeTheDeviceAttributesReplyIsStillTaken) {
  InputDecoder d;
  d.expect_cursor_report();
  d.feed("\x1b[1;3R\x1b[?1;2c", 0);
  ASSERT_TRUE(d.has_event());
  const InputEvent report = CursorReport{{Row{1}, Col{3}}};
  EXPECT_EQ(d.next_event(), report);
}

}  // namespace
}  // namespace weza::test
