// German case conversion, padding, insertion and the word-wise routines.
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "strings/german_case.hpp"
#include "strings/padding.hpp"
#include "strings/words.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using namespace weza::strings;
using weza::Text;

// Pins the text routines to exact results, with the longer lists of cases kept in tables and run
// in one loop. Text is measured in CP437 bytes, so an umlaut counts as one position. Positions
// start at 1, which leaves 0 free to mean "not found" in the word routines. The single state
// passed from call to call is the position that the skipping routine moves.
TEST(GermanCase, UpperKeepsSharpS) {
  // CP437 has no capital ß, so it stays as it is and the text keeps its length.
  EXPECT_EQ(to_upper("Größe"_cp437), "GRÖßE"_cp437.str());
  EXPECT_EQ(to_lower("ÜBER"_cp437), "über"_cp437.str());
}

TEST(GermanCase, EveryPairBothWaysAndNothingElse) {
  const Text small = "abcdefghijklmnopqrstuvwxyzäöü"_cp437;
  const Text capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"_cp437;
  EXPECT_EQ(to_upper(small), capital);
  EXPECT_EQ(to_lower(capital), small);
  // Every byte outside the pairs stays as it is in both directions.
  for (int b = 0; b < 256; ++b) {
    // The counter is an int because a byte-sized one could never reach 256 and end the loop.
    const char c = static_cast<char>(b);
    if (small.find(c) != Text::npos || capital.find(c) != Text::npos) continue;
    EXPECT_EQ(to_upper(c), c) << b;
    EXPECT_EQ(to_lower(c), c) << b;
  }
}

TEST(Padding, PadRight) {
  EXPECT_EQ(pad_right("abc", 5), "abc  ");
  EXPECT_EQ(pad_right("abc", 3), "abc");
  EXPECT_EQ(pad_right("", 2), "  ");
}

TEST(Padding, PadRightOfALongerTextIsError5) {
  try {
    pad_right("abcd", 3);
    // FAIL records the failure and returns rather than throwing a Fault, so the handler below
    // cannot hide it.
    FAIL() << "no fault";
  } catch (const weza::Fault& f) {
    EXPECT_EQ(f.number, 5);
  }
}

// With KeepLength::Yes the result is cut back to the length of text: "abcdef" with "xy" at 3
// becomes "abxycdef", then "abxycd". At 7 the whole piece falls off the end.
struct InsertCase {
  const char* text;
  const char* piece;
  int position;
  KeepLength keep;
  const char* expected;
};

TEST(Padding, InsertText) {
  const InsertCase cases[] = {
      {"abcdef", "xy", 3, KeepLength::No, "abxycdef"},
      {"abcdef", "xy", 3, KeepLength::Yes, "abxycd"},
      {"abcdef", "xy", 1, KeepLength::No, "xyabcdef"},
      {"abcdef", "xy", 7, KeepLength::No, "abcdefxy"},
      {"abcdef", "xy", 7, KeepLength::Yes, "abcdef"},
      {"abcdef", "xy", 6, KeepLength::Yes, "abcdex"},
      {"", "xy", 1, KeepLength::No, "xy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(insert_text(c.text, c.piece, c.position, c.keep), c.expected)
        << c.text << " + " << c.piece << " @" << c.position;
  // Position 0 lies before the first character and is refused, while length + 1 is valid and
  // appends.
  EXPECT_THROW(insert_text("abc", "x", 0, KeepLength::No), weza::Fault);
}

struct WordCase {
  const char* text;
  int position;
  int expected;
};

TEST(Words, NextWord) {
  const WordCase cases[] = {
      {"alpha beta", 2, 7},  {"alpha beta", 1, 7}, {"alpha beta", 6, 7}, {"alpha beta", 7, 0},
      {"alpha beta", 10, 0}, {"a,;b", 1, 4},       {"a - b", 1, 5},      {"abc", 1, 0},
      {"abc  ", 1, 0},       {"  abc", 1, 3},  // the start of the text counts as a separator
                                               // already passed
  };
  for (const auto& c : cases)
    EXPECT_EQ(next_word(c.text, c.position), c.expected) << c.text << " @" << c.position;
}

// A result of 0 covers two situations: no previous word, and one that begins at position 1. From
// 11 in "one two three" the answer is 5, but from 7 it is 0 although "one" precedes.
TEST(Words, PreviousWord) {
  const WordCase cases[] = {
      {"alpha beta", 9, 0},  // the previous word begins at position 1
      {"one two three", 11, 5}, {"one two three", 9, 5}, {"one two three", 7, 0},
      {"one two three", 13, 5}, {"a b c", 5, 3},         {"abc", 2, 0},
      {"x  y", 4, 0},           {"a, b", 4, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(previous_word(c.text, c.position), c.expected) << c.text << " @" << c.position;
}

TEST(Words, EverySeparatorSplitsWords) {
  ASSERT_EQ(std::string_view(kWordSeparators).size(), 28u);
  for (char sep : std::string_view(kWordSeparators)) {
    // The separator sits at 3, so the next word must begin at 4.
    const Text t = Text("ab") + sep + "cd";
    EXPECT_EQ(next_word(t, 1), 4) << static_cast<int>(static_cast<unsigned char>(sep));
  }
  // Letters, digits and umlauts belong to words.
  EXPECT_EQ(next_word("aä1ßZ b"_cp437, 1), 7);
}

// The position is both input and output. When the text ends first the result is 0, yet the
// position stays on the last character, 3 for three blanks.
TEST(Words, SkipChars) {
  int pos = 1;
  EXPECT_EQ(skip_chars(pos, "   word", " "), 4);
  EXPECT_EQ(pos, 4);
  pos = 2;
  EXPECT_EQ(skip_chars(pos, "a--b", "-"), 4);
  pos = 1;
  EXPECT_EQ(skip_chars(pos, "abc", " "), 1);  // nothing to skip
  pos = 1;
  EXPECT_EQ(skip_chars(pos, "   ", " "), 0);  // the text ends first
  EXPECT_EQ(pos, 3);
  pos = 4;
  EXPECT_EQ(skip_chars(pos, "abc", " "), 0);  // past the end
}

}  // namespace
}  // namespace weza::test
