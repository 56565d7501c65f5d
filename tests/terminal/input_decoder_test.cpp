// The input decoder against the key table of the common terminals, fed whole and split at every
// byte, plus replies, mouse reports, invalid input and the Esc timeout.
#include "terminal/input_decoder.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scan_codes.hpp"
#include "terminal/decoder_cases.hpp"
#include "terminal/decoder_helpers.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

// Feeds the pieces at time 0, then lets the timeout pass.
std::vector<InputEvent> decode(const std::vector<std::string>& pieces, bool expect_report = false,
                               ShiftFunctionKeys forms = ShiftFunctionKeys::Modified) {
  // The forms are fixed at construction, so each call builds its own decoder and no paste, cursor
  // request or half-read sequence carries over into the next case.
  InputDecoder d(forms);
  // The request has to come before the bytes: "\x1b[1;5R" decodes as Ctrl+F3 when no cursor report
  // is awaited.
  if (expect_report) d.expect_cursor_report();
  // Every piece arrives at time 0, so no timeout can fall between two pieces and a split input
  // must decode just like the whole one.
  for (const auto& p : pieces) d.feed(p, 0);
  // This tick settles what the bytes left undecided, such as a lone "\xc3", which becomes
  // InvalidInput, or "\x1bO", which becomes ALT+O.
  d.tick(InputDecoder::kEscTimeoutMs);
  return drain(d);
}

std::vector<InputEvent> decode(const std::string& bytes) {
  // The vector type must be spelled out: a bare {bytes} would match this std::string overload
  // again and recurse without end.
  return decode(std::vector<std::string>{bytes});
}

// Both tests below run once for each row of key_cases().
class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// A read from a terminal can end at any byte, so the decoder has to keep a partial sequence
// between feeds. The whole event list is compared, so an extra event fails as surely as a wrong
// one.
TEST_P(KeyTable, DecodesWholeAndSplitAtEveryByte) {
  const KeyCase& c = GetParam();
  const auto expected = keys({c.expected});
  EXPECT_EQ(decode({c.bytes}, false, c.forms), expected) << printable(c.bytes);
  // Both pieces are non-empty: "\x1bOP" is cut after 1 and after 2 bytes, and a one-byte row such
  // as Enter skips the loop.
  for (std::size_t k = 1; k < c.bytes.size(); ++k)
    EXPECT_EQ(decode({c.bytes.substr(0, k), c.bytes.substr(k)}, false, c.forms), expected)
        << printable(c.bytes) << " split after " << k;
  // Single bytes make the decoder resume several times within one sequence, which a single cut
  // does not.
  std::vector<std::string> bytewise;
  for (char b : c.bytes) bytewise.emplace_back(1, b);
  EXPECT_EQ(decode(bytewise, false, c.forms), expected) << printable(c.bytes) << " byte by byte";
}

TEST_P(KeyTable, LeavesTheNextKeyAlone) {
  // A sequence followed at once by a typed key and an arrow: nothing swallowed, nothing stray.
  const KeyCase& c = GetParam();
  // Everything is fed in one piece and the timeout passes only afterwards, so each sequence must
  // be ended by its own last byte. For "\x1bOP" the result is F1, x, Up.
  EXPECT_EQ(decode({c.bytes + "x\x1b[A"}, false, c.forms), keys({c.expected, "x", ext(scan::kUp)}))
      << printable(c.bytes);
}

struct TermCase {
  const char* term;
  ShiftFunctionKeys forms;
};

// Which terminals send F11 .. F20 for Shift+F1 .. Shift+F10, by TERM. Inside tmux or screen
// TERM names the multiplexer, whatever terminal is outside.
TEST(ShiftFunctionKeysForTerm, RxvtTheLinuxConsoleAndPuttyCountShiftAsF11ToF20) {
  const auto as_f11 = ShiftFunctionKeys::AsF11ToF20;
  const auto modified = ShiftFunctionKeys::Modified;
  // The choice decides what "\x1b[23~" means: Shift+F1 with AsF11ToF20, F11 with Modified. Names
  // outside the rxvt, linux and putty families, "dumb" among them, get Modified.
  const TermCase cases[] = {
      {"rxvt", as_f11},
      {"rxvt-unicode", as_f11},
      {"rxvt-unicode-256color", as_f11},
      {"linux", as_f11},
      {"putty", as_f11},
      {"putty-256color", as_f11},
      {"xterm", modified},
      {"xterm-256color", modified},
      {"tmux-256color", modified},
      {"screen-256color", modified},
      {"vte-256color", modified},
      {"foot", modified},
      {"", modified},
      {"dumb", modified},
  };
  for (const TermCase& c : cases) EXPECT_EQ(shift_function_keys_for(c.term), c.forms) << c.term;
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyTable, ::testing::ValuesIn(test::key_cases()),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           // GoogleTest needs unique names, and the table repeats some: urxvt F1
                           // appears once for each form. The index keeps them apart.
                           std::string n = info.param.terminal + "_" + info.param.name + "_" +
                                           std::to_string(info.index);
                           // Only letters, digits and underscores may stay in a test name. The
                           // cast matters for names such as "ä", whose bytes can be negative as
                           // char, which std::isalnum does not accept.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The name is used unchanged as the test's name, so it must be unique and free of spaces and
// punctuation.
struct Swallowed {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Swallowed.
void PrintTo(const Swallowed& c, std::ostream* os) {
  *os << c.name;
}

class SwallowedSequence : public ::testing::TestWithParam<Swallowed> {};

TEST_P(SwallowedSequence, LeavesNoStrayCharacters) {
  const std::string bytes = GetParam().bytes + "a";
  // k == 0 stands for the uncut input. The last cut falls between the reply and the "a" typed
  // after it.
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    std::vector<InputEvent> got =
        k == 0 ? decode(bytes) : decode({bytes.substr(0, k), bytes.substr(k)});
    // Replies may yield events of their own, such as DeviceAttributes, and these are ignored. Keys
    // and InvalidInput are kept, because either would mean that bytes of the reply were taken for
    // typing.
    std::vector<InputEvent> got_keys;
    for (auto& e : got)
      if (std::holds_alternative<KeyEvent>(e) || std::holds_alternative<InvalidInput>(e))
        got_keys.push_back(e);
    EXPECT_EQ(got_keys, keys({"a"})) << printable(bytes) << " split after " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SwallowedSequence,
    ::testing::Values(Swallowed{"DeviceAttributes", "\x1b[?64;1;2;6;22c"},
                      Swallowed{"SecondaryAttributes", "\x1b[>41;390;0c"},
                      Swallowed{"ModeReport", "\x1b[?2026;2$y"},
                      Swallowed{"UnexpectedCursorReport", "\x1b[?12;40R"},
                      Swallowed{"OscBel", "\x1b]11;rgb:0000/0000/0000\x07"},
                      Swallowed{"OscSt", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
                      Swallowed{"Dcs", "\x1bP>|xterm(390)\x1b\\"},
                      Swallowed{"Apc", "\x1b_Gi=31;OK\x1b\\"}, Swallowed{"PasteEnd", "\x1b[201~"},
                      Swallowed{"UnknownTilde", "\x1b[99;5~"},
                      Swallowed{"UnknownFinal", "\x1b[1;2X"}, Swallowed{"Intermediate", "\x1b[0 q"},
                      Swallowed{"KeypadBegin", "\x1b[E"}, Swallowed{"Wheel", "\x1b[<64;3;4M"},
                      Swallowed{"FocusIn", "\x1b[I"}),
    [](const ::testing::TestParamInfo<Swallowed>& info) { return std::string(info.param.name); });

TEST(Decoder, BracketedPasteDeliversTheTextBetweenTheMarkersAsPasted) {
  std::vector<InputEvent> want = pasted({"2", "+", "3"});
  // The end marker gives an event of its own after the last key. The second input has no end
  // marker, and the timeout does not supply a PasteEnded for it.
  want.push_back(PasteEnded{});
  EXPECT_EQ(decode("\x1b[200~2+3\x1b[201~"), want);
  // Its start is no character of its own: the text behind it is the paste.
  EXPECT_EQ(decode("\x1b[200~a"), pasted({"a"}));
}

TEST(Decoder, OverlongControlStringIsDroppedUpToItsTerminator) {
  const std::string bytes = "\x1b]" + std::string(6000, 'x') + "\x1b\\" + "a";
  EXPECT_EQ(decode(bytes), keys({"a"}));
  std::vector<std::string> pieces;
  // The 6005 bytes make nine pieces, with the terminator in the last one, so the decoder must go
  // on dropping across feeds.
  for (std::size_t at = 0; at < bytes.size(); at += 700) pieces.push_back(bytes.substr(at, 700));
  EXPECT_EQ(decode(pieces), keys({"a"}));
}

TEST(Decoder, ReportsModeAndDeviceAttributes) {
  EXPECT_EQ(decode("\x1b[?2026;2$y"), (std::vector<InputEvent>{ModeReport{2026, 2}}));
  EXPECT_EQ(decode("\x1b[?62;22c"), (std::vector<InputEvent>{DeviceAttributes{}}));
}

TEST(Decoder, CursorReportOnlyWhenAskedFor) {
  EXPECT_EQ(decode({"\x1b[?12;40R"}, true),
            (std::vector<InputEvent>{CursorReport{{Row{12}, Col{40}}}}));
  // The plain form is accepted too while a report is awaited, although it has the shape of F3 with
  // a modifier.
  EXPECT_EQ(decode({"\x1b[12;40R"}, true),
            (std::vector<InputEvent>{CursorReport{{Row{12}, Col{40}}}}));
  // Not asked for: the plain form is Ctrl+F3, the private form is dropped.
  EXPECT_EQ(decode("\x1b[1;5R"), keys({ext(scan::kCtrlF3)}));
  EXPECT_EQ(decode("\x1b[?12;40R"), keys({}));
  // One request, one report: the next F3 is a key again.
  EXPECT_EQ(
      decode({"\x1b[?3;7R\x1b[1;5R"}, true),
      (std::vector<InputEvent>{CursorReport{{Row{3}, Col{7}}}, KeyEvent{ext(scan::kCtrlF3)}}));
}

TEST(Decoder, SgrMouseReports) {
  using K = MouseEvent::Kind;
  // The bytes give column before row: "<0;10;5M" is Row 5, Col 10. A final M is a press and m a
  // release; 32 added to the button marks motion, so 35 is motion with 3, no button held.
  const std::vector<InputEvent> expected = {
      MouseEvent{K::Press, 0, {Row{5}, Col{10}}},   MouseEvent{K::Motion, 0, {Row{5}, Col{11}}},
      MouseEvent{K::Release, 0, {Row{5}, Col{11}}}, MouseEvent{K::Motion, 3, {Row{6}, Col{12}}},
      MouseEvent{K::Press, 2, {Row{4}, Col{3}}},    MouseEvent{K::Press, 1, {Row{60}, Col{200}}},
  };
  const std::string bytes =
      "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m\x1b[<35;12;6M\x1b[<2;3;4M\x1b[<1;200;60M";
  EXPECT_EQ(decode(bytes), expected);
  for (std::size_t k = 1; k < bytes.size(); ++k)
    EXPECT_EQ(decode({bytes.substr(0, k), bytes.substr(k)}), expected) << k;
  // Modifier bits do not change the button.
  EXPECT_EQ(decode("\x1b[<16;2;2M"),
            (std::vector<InputEvent>{MouseEvent{K::Press, 0, {Row{2}, Col{2}}}}));
}

TEST(Decoder, InvalidUtf8AndCharactersWithoutGlyph) {
  const std::vector<InputEvent> invalid = {InvalidInput{}};
  EXPECT_EQ(decode("\xff"), invalid);
  EXPECT_EQ(decode("\x80"), invalid);
  EXPECT_EQ(decode("\xe2\x82\xac"), invalid);  // the euro sign: not in code page 437
  EXPECT_EQ(decode("\xc2\x85"), invalid);      // a C1 control
  EXPECT_EQ(decode("\xc3"), invalid);          // cut off, decided by the timeout
  // The byte that breaks off a character is not lost with it: 0x28 still arrives as "(".
  EXPECT_EQ(decode("\xc3\x28"), (std::vector<InputEvent>{InvalidInput{}, KeyEvent{"("}}));
  // An overlong "/", a surrogate and a value above U+10FFFF. How many InvalidInput events each
  // gives is left open.
  for (const std::string bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    const auto got = decode(bad);
    // Without this an empty result would pass, since the loop below would check nothing.
    ASSERT_FALSE(got.empty()) << printable(bad);
    for (const auto& e : got) EXPECT_TRUE(std::holds_alternative<InvalidInput>(e)) << e;
  }
  // A character split across two reads is one character.
  EXPECT_EQ(decode(std::vector<std::string>{"\xe2\x95", "\x90"}), keys({"\xcd"}));  // ═
}

TEST(Decoder, LoneEscAfterTheTimeout) {
  InputDecoder d;
  d.feed("\x1b", 1000);
  // An Esc may be the start of a longer sequence, so it is held back until the timeout decides.
  EXPECT_FALSE(d.has_event());
  EXPECT_EQ(d.poll_timeout(1000), InputDecoder::kEscTimeoutMs);
  EXPECT_EQ(d.poll_timeout(1010), InputDecoder::kEscTimeoutMs - 10);
  d.tick(1000 + InputDecoder::kEscTimeoutMs - 1);
  EXPECT_FALSE(d.has_event());
  d.tick(1000 + InputDecoder::kEscTimeoutMs);
  EXPECT_EQ(drain(d), keys({"\x1b"}));
  // With the Esc delivered nothing is waiting for time to pass, and -1 says so.
  EXPECT_EQ(d.poll_timeout(2000), -1);
}

// The times 30 and 10 must stay on either side of kEscTimeoutMs; changing that constant beyond
// them breaks this test.
TEST(Decoder, EscThenLateKeyIsTwoKeysAndEarlyKeyIsAlt) {
  InputDecoder late;
  late.feed("\x1b", 0);
  late.feed("x", 30);  // after the timeout, even without a tick in between
  EXPECT_EQ(drain(late), keys({"\x1b", "x"}));

  InputDecoder early;
  early.feed("\x1b", 0);
  early.feed("x", 10);
  EXPECT_EQ(drain(early), keys({ext(scan::alt_letter('x'))}));
}

TEST(Decoder, EscapeIntroducersAloneAreAltKeysAfterTheTimeout) {
  EXPECT_EQ(decode("\x1bO"), keys({ext(scan::alt_letter('o'))}));  // ALT+Shift+O
  EXPECT_EQ(decode("\x1bP"),
            keys({ext(scan::alt_letter('p'))}));  // ALT+Shift+P, not a device control string
  // Two Escs stay two keys and do not become an ALT combination.
  EXPECT_EQ(decode("\x1b\x1b"), keys({"\x1b", "\x1b"}));
  // Unlike ESC O and ESC P, an unfinished CSI gives no key at all.
  EXPECT_EQ(decode("\x1b["), keys({}));
}

TEST(Decoder, AltWithOtherKeys) {
  EXPECT_EQ(decode("\x1b\x7f"), keys({ext(scan::kAltBackspace)}));
  EXPECT_EQ(decode("\x1b\r"), keys({ext(scan::kAltEnter)}));
  EXPECT_EQ(decode("\x1b,"), keys({}));         // the PC gives nothing: dropped, not Esc
  // The two bytes are dropped as one character, leaving neither a plain ä nor an InvalidInput.
  EXPECT_EQ(decode("\x1b\xc3\xa4"), keys({}));  // ALT+ä
}

TEST(Decoder, NothingPendingMeansNoTimeout) {
  InputDecoder d;
  d.feed("abc", 0);
  // The three keys are still queued here: pending() and poll_timeout() concern undecided bytes,
  // not events ready to be fetched.
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.poll_timeout(0), -1);
  EXPECT_EQ(drain(d), keys({"a", "b", "c"}));
}

}  // namespace
}  // namespace weza::test
