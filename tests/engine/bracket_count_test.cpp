// The bracket count reads a block of characters at a time: it must count every "(" and ")" at
// every place in the block and in the tail, and nothing that merely shares their low bits; and it
// must never call a text clean that cleaning changes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/brackets.hpp"
#include "engine/evaluate.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

// Every length up to a few words, and long texts on both sides of where another loop counts.
std::vector<std::size_t> lengths() {
  std::vector<std::size_t> out;
  for (std::size_t n = 0; n <= 41; ++n) out.push_back(n);
  for (std::size_t n : {255u, 256u, 257u, 300u}) out.push_back(n);
  return out;
}

TEST(BracketCount, EveryPlaceOfEveryLength) {
  // The brackets, their high-bit twins (0xA8, 0xA9), their neighbours and a blank.
  const std::string alphabet = "()\xA8\xA9\x27\x2A\x08\x09 1=";
  std::mt19937 rng(1717);
  for (const std::size_t length : lengths()) {
    for (int round = 0; round < 200; ++round) {
      std::string text;
      int opening = 0;
      int closing = 0;
      for (std::size_t i = 0; i < length; ++i) {
        const char c = alphabet[rng() % alphabet.size()];
        text += c;
        opening += c == '(';
        closing += c == ')';
      }
      const BracketScan scan = count_brackets(text);
      ASSERT_EQ(scan.opening, opening) << length;
      ASSERT_EQ(scan.closing, closing) << length;
    }
  }
  // Whole words of brackets.
  EXPECT_EQ(count_brackets(std::string(16, '(') + std::string(9, ')')).opening, 16);
  EXPECT_EQ(count_brackets(std::string(16, '(') + std::string(9, ')')).closing, 9);
}

TEST(BracketCount, SaysWhenCleaningCouldChangeTheText) {
  std::mt19937 rng(437);
  for (const std::size_t length : lengths()) {
    for (int round = 0; round < 400; ++round) {
      // Mostly characters that are kept, now and then any byte at all.
      std::string text;
      for (std::size_t i = 0; i < length; ++i) {
        const char kept[] = "()*+,-./0123456789 =";
        text += rng() % 16 == 0 ? static_cast<char>(rng() % 256) : kept[rng() % (sizeof kept - 1)];
      }
      const bool changes = clean_text(text) != text;
      const BracketScan scan = count_brackets(text);
      ASSERT_TRUE(scan.to_clean || !changes) << length << " " << text;
      // Nothing but "(" to "9", blanks and "=" is clean as it is (a long text may be left to
      // the cleaning all the same).
      if (length >= 256) continue;
      bool only_kept = true;
      for (const char c : text) only_kept &= (c >= '(' && c <= '9') || c == ' ' || c == '=';
      ASSERT_EQ(scan.to_clean, !only_kept) << length << " " << text;
    }
  }
}

}  // namespace
}  // namespace weza::test
