// wezcalc's scans of its rows, sixteen cells at a time (engine/cell_blocks.hpp): how long a
// result row is without its trailing blanks and whether it is printable ASCII, and how many typed
// characters type as themselves. A row is read once instead of once for each character looked for.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/cell_blocks.hpp"

namespace weza::wezcalc::cells {

using engine::cells::each_block;
using engine::cells::NativeBlocks;
using engine::cells::row_marks;
using engine::cells::RowMarks;
#if defined(__SSE2__)
using engine::cells::Sse2Blocks;
#endif
using engine::cells::kRowCells;
using engine::cells::WordBlocks;

struct RowLine {
  std::size_t length;  // without the trailing blanks
  bool printable;      // every byte 0x20..0x7E
};

// A row's line: its cells without the trailing blanks.
template <class Blocks = NativeBlocks>
RowLine row_line(const char* row) {
  unsigned printable = 0xFFFFu;
  const RowMarks text = row_marks<Blocks>(row, [&](typename Blocks::Block b) {
    printable &= Blocks::printable(b);
    return ~Blocks::equal(b, ' ') & 0xFFFFu;
  });
  const std::size_t length = text.high != 0
                                 ? 64 + static_cast<std::size_t>(std::bit_width(text.high))
                                 : static_cast<std::size_t>(std::bit_width(text.low));
  // A byte that is not printable is no blank: it lies within the length.
  return {length, printable == 0xFFFFu};
}

// How many of the n characters from s on type as themselves: printable ASCII but the comma and
// "%", which the sheet texts take in their own ways.
template <class Blocks = NativeBlocks>
std::size_t typed_as_themselves(const char* s, std::size_t n) {
  std::size_t count = n;
  each_block<Blocks>(s, n, [&](typename Blocks::Block b, std::size_t offset, unsigned fresh) {
    const unsigned other =
        (~Blocks::printable(b) | Blocks::equal(b, ',') | Blocks::equal(b, '%')) & fresh;
    if (other == 0) return true;
    count = offset + static_cast<std::size_t>(std::countr_zero(other));
    return false;
  });
  return count;
}

}  // namespace weza::wezcalc::cells
