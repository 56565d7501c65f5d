// The block scan of the task search against a byte-at-a-time reading of the same cells: the
// quotes and "=" at every position of a text and a row (across the borders of the 16-byte blocks
// and of the two words of a block) and of every length of a text up to several blocks. Both kinds
// of block are tested where the machine has SSE2, the word kind on every machine.
#include "engine/cell_blocks.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/block_kinds.hpp"

namespace weza::engine::cells {
namespace {

template <class Blocks>
class Cells : public ::testing::Test {};

TYPED_TEST_SUITE(Cells, test::BlockKinds, test::BlockName);

std::vector<std::size_t> quotes_and_equals(const std::string& s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"' || s[i] == '=') out.push_back(i);
  }
  return out;
}

// Texts of every length up to five blocks, with quotes, "=" and their neighbours in value
// (! and #, < and >) at random places, and bytes from 0x80 on.
std::vector<std::string> mixed_texts() {
  std::mt19937 random(20261223);
  const std::string kinds = "\"=!#<> 1a\x80\xA2\xFF";
  std::vector<std::string> out;
  for (std::size_t n = 0; n <= 5 * 16 + 3; ++n) {
    for (int round = 0; round < 8; ++round) {
      std::string s(n, ' ');
      for (char& c : s) c = kinds[random() % kinds.size()];
      out.push_back(s);
    }
  }
  return out;
}

TYPED_TEST(Cells, QuotesAndEqualsOfTextsOfEveryLength) {
  for (const std::string& s : mixed_texts()) {
    std::vector<std::size_t> found;
    each_quote_or_equals<TypeParam>(s.data(), s.size(), [&](std::size_t i) { found.push_back(i); });
    EXPECT_EQ(found, quotes_and_equals(s)) << '"' << s << '"';
  }
}

TYPED_TEST(Cells, QuoteOrEqualsAtEveryPositionOfAText) {
  for (std::size_t n = 1; n <= 40; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      for (const char mark : {'"', '='}) {
        std::string s(n, '1');
        s[at] = mark;
        std::vector<std::size_t> found;
        each_quote_or_equals<TypeParam>(s.data(), n, [&](std::size_t i) { found.push_back(i); });
        EXPECT_EQ(found, std::vector<std::size_t>{at}) << "length " << n << " at " << at;
      }
    }
  }
}

TYPED_TEST(Cells, QuotesAndEqualsOfARowAtEveryPairOfCells) {
  for (std::size_t first = 0; first < kRowCells; ++first) {
    for (std::size_t second = first; second < kRowCells; ++second) {
      std::string row(kRowCells, '+');
      row[first] = '"';
      row[second] = '=';
      std::vector<std::size_t> found;
      each_quote_or_equals_in_row<TypeParam>(row.data(),
                                             [&](std::size_t i) { found.push_back(i); });
      ASSERT_EQ(found, quotes_and_equals(row)) << first << " " << second;
    }
  }
}

TYPED_TEST(Cells, QuotesAndEqualsOfMixedRows) {
  for (const std::string& s : mixed_texts()) {
    if (s.size() < kRowCells) continue;
    const std::string row = s.substr(0, kRowCells);
    std::vector<std::size_t> found;
    each_quote_or_equals_in_row<TypeParam>(row.data(), [&](std::size_t i) { found.push_back(i); });
    EXPECT_EQ(found, quotes_and_equals(row)) << '"' << row << '"';
  }
}

}  // namespace
}  // namespace weza::engine::cells
