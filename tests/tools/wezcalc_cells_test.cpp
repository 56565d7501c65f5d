// wezcalc's block scans of its rows against a byte-at-a-time reading of the same cells: the
// mark of interest at every position of a text and a row (across the borders of the 16-byte
// blocks and of the two words of a block), every length of a text up to several blocks, every
// byte value. Both kinds of block are tested where the machine has SSE2, the word kind on every
// machine. (The quotes and "=" of the task search: tests/engine/cell_blocks_test.cpp.)
#include "tools/wezcalc_cells.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/block_kinds.hpp"

namespace weza::wezcalc::cells {
namespace {

template <class Blocks>
class Cells : public ::testing::Test {};

TYPED_TEST_SUITE(Cells, test::BlockKinds, test::BlockName);

bool printable(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b < 0x7F;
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

TYPED_TEST(Cells, RowLengthAtEveryLastCell) {
  for (std::size_t length = 0; length <= kRowCells; ++length) {
    for (const char last : {'x', '\0', '\t'}) {
      std::string row(kRowCells, ' ');
      if (length > 0) row[length - 1] = last;
      const RowLine line = row_line<TypeParam>(row.data());
      EXPECT_EQ(line.length, length) << "last " << int{last};
      EXPECT_EQ(line.printable, length == 0 || printable(last)) << length << " " << int{last};
    }
  }
}

// Every byte value at every cell of a row of text: the row is printable exactly when the byte is.
TYPED_TEST(Cells, RowPrintableForEveryByteAtEveryCell) {
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    for (std::size_t at = 0; at < kRowCells; ++at) {
      std::string row(kRowCells, 'a');
      row[at] = c;
      const RowLine line = row_line<TypeParam>(row.data());
      ASSERT_EQ(line.printable, printable(c)) << "byte " << value << " at " << at;
      ASSERT_EQ(line.length, c == ' ' && at == kRowCells - 1 ? kRowCells - 1 : kRowCells);
    }
  }
}

std::size_t typed_as_themselves_one_by_one(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && printable(s[i]) && s[i] != ',' && s[i] != '%') ++i;
  return i;
}

TYPED_TEST(Cells, TypedAsThemselvesUpToEveryByteAtEveryPosition) {
  for (int value = 0; value < 256; ++value) {
    for (std::size_t n = 1; n <= 40; ++n) {
      for (std::size_t at = 0; at < n; ++at) {
        std::string s(n, 'b');
        s[at] = static_cast<char>(value);
        ASSERT_EQ(typed_as_themselves<TypeParam>(s.data(), n), typed_as_themselves_one_by_one(s))
            << "byte " << value << " at " << at << " of " << n;
      }
    }
  }
}

TYPED_TEST(Cells, TypedAsThemselvesOfTextsOfEveryLength) {
  for (const std::string& s : mixed_texts()) {
    EXPECT_EQ(typed_as_themselves<TypeParam>(s.data(), s.size()), typed_as_themselves_one_by_one(s))
        << '"' << s << '"';
  }
  EXPECT_EQ(typed_as_themselves<TypeParam>("", 0), 0u);
}

}  // namespace
}  // namespace weza::wezcalc::cells
