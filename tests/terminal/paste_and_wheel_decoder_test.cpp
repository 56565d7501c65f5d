// The decoder's wheel reports and bracketed pastes: a paste is typed text and never a command,
// however it is split and whether or not its end marker comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/decoder_helpers.hpp"
#include "terminal/input_decoder.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

constexpr char kPasteStart[] = "\x1b[200~";
constexpr char kPasteEnd[] = "\x1b[201~";
const std::string kUp = std::string{'\0', 72};
const std::string kF1 = std::string{'\0', 59};

// Feeds the pieces one after the other at time 0, then lets the Esc timeout pass.
std::vector<InputEvent> decode(const std::vector<std::string>& pieces) {
  InputDecoder d;
  for (const auto& p : pieces) d.feed(p, 0);
  d.tick(InputDecoder::kEscTimeoutMs);
  return drain(d);
}

// Every way of cutting bytes in two, and byte by byte, decodes as the whole does.
void expect_same_however_split(const std::string& bytes, const std::vector<InputEvent>& want) {
  EXPECT_EQ(decode({bytes}), want) << printable(bytes);
  for (std::size_t k = 1; k < bytes.size(); ++k)
    EXPECT_EQ(decode({bytes.substr(0, k), bytes.substr(k)}), want)
        << printable(bytes) << " split after " << k;
  std::vector<std::string> bytewise;
  for (char b : bytes) bytewise.emplace_back(1, b);
  EXPECT_EQ(decode(bytewise), want) << printable(bytes) << " byte by byte";
}

struct WheelCase {
  const char* name;
  std::string bytes;
  std::vector<InputEvent> expected;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << c.name;
}

class WheelReports : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelReports, DecodeWholeAndSplit) {
  expect_same_however_split(GetParam().bytes, GetParam().expected);
}

using K = MouseEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    Sgr, WheelReports,
    ::testing::Values(
        WheelCase{"Up", "\x1b[<64;3;4M", {MouseEvent{K::WheelUp, 3, {Row{4}, Col{3}}}}},
        WheelCase{"Down", "\x1b[<65;80;25M", {MouseEvent{K::WheelDown, 3, {Row{25}, Col{80}}}}},
        // Shift (4), Alt (8) and Ctrl (16) do not change the direction.
        WheelCase{"ShiftUp", "\x1b[<68;1;1M", {MouseEvent{K::WheelUp, 3, {Row{1}, Col{1}}}}},
        WheelCase{"AltDown", "\x1b[<73;1;1M", {MouseEvent{K::WheelDown, 3, {Row{1}, Col{1}}}}},
        WheelCase{"CtrlDown", "\x1b[<81;2;9M", {MouseEvent{K::WheelDown, 3, {Row{9}, Col{2}}}}},
        // Sideways wheels and a release of a wheel button (which no notch has) are dropped.
        WheelCase{"Left", "\x1b[<66;3;4M", {}}, WheelCase{"Right", "\x1b[<67;3;4M", {}},
        WheelCase{"Release", "\x1b[<64;3;4m", {}},
        // Buttons 8 to 11 stay ignored; a click after a notch is still a click.
        WheelCase{"ExtraButton", "\x1b[<128;3;4M", {}},
        WheelCase{"ThenClick",
                  "\x1b[<65;5;5M\x1b[<0;5;5M",
                  {MouseEvent{K::WheelDown, 3, {Row{5}, Col{5}}},
                   MouseEvent{K::Press, 0, {Row{5}, Col{5}}}}}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

struct PasteCase {
  const char* name;
  std::string content;  // what comes between the paste markers
  std::vector<std::string> typed;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
  *os << c.name;
}

class BracketedPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(BracketedPaste, IsTypedTextHoweverSplit) {
  // A key after the paste shows that the decoder left paste mode at the end marker.
  const std::string bytes = kPasteStart + GetParam().content + kPasteEnd + "\x1b[A";
  std::vector<InputEvent> want = pasted(GetParam().typed);
  want.push_back(PasteEnded{});
  want.push_back(KeyEvent{kUp});
  expect_same_however_split(bytes, want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BracketedPaste,
    ::testing::Values(
        PasteCase{"ThreeLines",
                  "1+1 =\n2+2 =\n3+3 =",
                  {"1", "+", "1", " ", "=", "\r", "2", "+", "2", " ", "=", "\r", "3", "+", "3", " ",
                   "="}},
        PasteCase{"CrLfIsOneLineEnd", "a\r\nb", {"a", "\r", "b"}},
        PasteCase{"CrCrAreTwo", "a\r\rb", {"a", "\r", "\r", "b"}},
        PasteCase{"LfLfAreTwo", "a\n\nb", {"a", "\r", "\r", "b"}},
        PasteCase{"TabIsTab", "a\tb", {"a", "\t", "b"}},
        // An Esc inside a paste is no key: an arrow's bytes are the text after the Esc.
        PasteCase{"EscIsDropped", "a\x1b[Ab", {"a", "[", "A", "b"}},
        PasteCase{"LoneEsc", "\x1b", {}}, PasteCase{"FunctionKeyBytes", "\x1bOP", {"O", "P"}},
        PasteCase{"AltLetter", "\x1bx", {"x"}},
        PasteCase{"PasteStartInside", "\x1b[200~z", {"[", "2", "0", "0", "~", "z"}},
        // Backspace, Ctrl+C, NUL and DEL are not typed text.
        PasteCase{"ControlCharacters",
                  std::string("a\x08\x03\x7f\0\x1a"
                              "b",
                              7),
                  {"a", "b"}},
        PasteCase{"Umlauts", "\xc3\xa4\xc3\x9f", {"\x84", "\xe1"}}, PasteCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// The events of a paste: its keys, then its end.
std::vector<InputEvent> paste_of(const std::vector<std::string>& ks,
                                 platform::PasteEnd how = platform::PasteEnd::Complete) {
  std::vector<InputEvent> out = pasted(ks);
  out.push_back(PasteEnded{how});
  return out;
}

TEST(BracketedPaste, ACharacterWithoutGlyphRingsOncePerPaste) {
  const auto got = decode({std::string(kPasteStart) + "\xe2\x82\xac" + "a" + "\xe2\x82\xac" +
                           kPasteEnd + "\xe2\x82\xac"});
  // One for the paste, and the character typed after it is judged on its own again.
  EXPECT_EQ(got,
            (std::vector<InputEvent>{InvalidInput{}, KeyEvent{"a", platform::KeyOrigin::Pasted},
                                     PasteEnded{}, InvalidInput{}}));
}

TEST(BracketedPaste, WaitsWithThePasteTimeoutNotTheEscTimeout) {
  InputDecoder d;
  d.feed(std::string(kPasteStart) + "ab", 0);
  EXPECT_EQ(drain(d), pasted({"a", "b"}));  // typed as it comes, not held back
  EXPECT_TRUE(d.pasting());
  EXPECT_EQ(d.poll_timeout(0), InputDecoder::kPasteIdleMs);
  // Well past the Esc timeout a paste's Esc is still no key.
  d.feed("\x1b", 100);
  d.tick(100 + InputDecoder::kEscTimeoutMs);
  EXPECT_EQ(drain(d), keys({}));
  d.feed("[A", 150);
  EXPECT_EQ(drain(d), pasted({"[", "A"}));
}

TEST(BracketedPaste, WithoutItsEndItEndsAfterAPause) {
  InputDecoder d;
  d.feed(std::string(kPasteStart) + "12", 0);
  d.feed("3", InputDecoder::kPasteIdleMs - 1);  // each byte starts the pause anew
  d.tick(2 * InputDecoder::kPasteIdleMs - 2);
  EXPECT_TRUE(d.pasting());
  EXPECT_EQ(drain(d), pasted({"1", "2", "3"}));
  // The pause ends it as its end marker would: the program is told, and leaves paste mode too.
  d.tick(2 * InputDecoder::kPasteIdleMs - 1);
  EXPECT_FALSE(d.pasting());
  EXPECT_EQ(drain(d), (std::vector<InputEvent>{PasteEnded{}}));
  EXPECT_EQ(d.poll_timeout(5000), -1);  // nothing left to wait for: no spinning
  d.feed("\x1bOP", 5000);
  EXPECT_EQ(drain(d), keys({kF1}));
}

TEST(BracketedPaste, ALateByteAfterThePauseIsAKeyAgain) {
  InputDecoder d;
  d.feed(std::string(kPasteStart) + "x", 0);
  // No tick in between: the feed itself first ends the paste that has been silent too long.
  d.feed("\x1b[A", InputDecoder::kPasteIdleMs + 5);
  d.tick(InputDecoder::kPasteIdleMs + 5 + InputDecoder::kEscTimeoutMs);
  std::vector<InputEvent> want = paste_of({"x"});
  want.push_back(KeyEvent{kUp});
  EXPECT_EQ(drain(d), want);
}

TEST(BracketedPaste, ACutEndMarkerIsDroppedWithThePause) {
  InputDecoder d;
  d.feed(std::string(kPasteStart) + "ab\x1b[20", 0);
  d.tick(InputDecoder::kPasteIdleMs);
  EXPECT_EQ(drain(d), paste_of({"a", "b"}));
  EXPECT_FALSE(d.pasting());
}

// A paste of exactly the limit is whole; one byte more cuts it there, and everything up to its
// end marker (or a pause) is dropped, so the rest of a huge paste never arrives as keys: no
// Enter, no Esc, no quit question.
TEST(BracketedPaste, ALongerPasteIsCutAtTheLimitAndItsRestDropped) {
  const std::string limit(InputDecoder::kMaxPasteBytes, 'a');
  {
    InputDecoder d;
    d.feed(kPasteStart + limit + kPasteEnd, 0);
    const std::vector<InputEvent> got = drain(d);
    ASSERT_EQ(got.size(), limit.size() + 1);
    EXPECT_EQ(got.back(), InputEvent{PasteEnded{}});
  }
  // Ten times the limit of lines, tasks and Esc bytes, in pieces as a terminal writes them.
  std::string rest;
  while (rest.size() < 10 * InputDecoder::kMaxPasteBytes) rest += "1+1 =\r\n\x1b[A\x1b\t";
  const std::string bytes = kPasteStart + limit + rest + kPasteEnd + "\x1b[A";
  InputDecoder d;
  for (std::size_t at = 0; at < bytes.size(); at += 4096) d.feed(bytes.substr(at, 4096), 0);
  d.tick(InputDecoder::kEscTimeoutMs);
  std::size_t typed = 0;
  while (d.has_event()) {
    const InputEvent e = d.next_event();
    if (e != InputEvent{KeyEvent{"a", platform::KeyOrigin::Pasted}}) {
      EXPECT_EQ(e, InputEvent{PasteEnded{platform::PasteEnd::Cut}});
      break;
    }
    ++typed;
  }
  EXPECT_EQ(typed, InputDecoder::kMaxPasteBytes);
  EXPECT_EQ(drain(d), keys({kUp}));  // the key after the paste's end is a key again
  EXPECT_FALSE(d.pending());
}

TEST(BracketedPaste, ACutPasteWithoutItsEndEndsAfterAPause) {
  InputDecoder d;
  d.feed(kPasteStart + std::string(InputDecoder::kMaxPasteBytes, 'a') + "bc\r", 0);
  std::vector<InputEvent> got = drain(d);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), InputEvent{PasteEnded{platform::PasteEnd::Cut}});
  d.feed("more\x1b[20", 10);
  EXPECT_EQ(drain(d), keys({}));
  EXPECT_TRUE(d.pasting());
  d.tick(10 + InputDecoder::kPasteIdleMs);
  EXPECT_EQ(drain(d), keys({}));  // the cut was its end: no second one
  EXPECT_FALSE(d.pending());
  d.feed("x", 5000);
  EXPECT_EQ(drain(d), keys({"x"}));
}

}  // namespace
}  // namespace weza::test
