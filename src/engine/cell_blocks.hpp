// The cells of a text sixteen at a time: a block of sixteen bytes gives one bit a byte (bit j for
// byte j), so that a row of the sheet is read once instead of once for each character looked for.
// With SSE2 a block is one register; without it, two words whose bytes are tested all at once and
// whose marks are gathered into bits by one multiplication. The routines take the kind of block as
// a template argument, so that both kinds are tested on every machine that has SSE2. The task
// search finds the quotes and "=" of a row with them; wezcalc reads its rows with them too.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace weza::engine::cells {

#if defined(__SSE2__)
struct Sse2Blocks {
  using Block = __m128i;
  static Block load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static unsigned bits(__m128i marks) { return static_cast<unsigned>(_mm_movemask_epi8(marks)); }
  static unsigned equal(Block b, char c) { return bits(_mm_cmpeq_epi8(b, _mm_set1_epi8(c))); }
  // Bytes 0x20..0x7E: one more, they are 0x21..0x7F, and every other byte compares below 0x21
  // as a signed byte (0x7F turns into 0x80, 0xFF into 0).
  static unsigned printable(Block b) {
    return bits(_mm_cmpgt_epi8(_mm_add_epi8(b, _mm_set1_epi8(1)), _mm_set1_epi8(0x20)));
  }
};
#endif

struct WordBlocks {
  struct Block {
    std::uint64_t low, high;  // bytes 0..7 and 8..15, byte 0 lowest
  };
  static constexpr std::uint64_t kOnes = 0x0101010101010101u;
  static constexpr std::uint64_t kHigh = 0x8080808080808080u;
  static std::uint64_t word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
  }
  static Block load(const char* p) { return {word(p), word(p + 8)}; }
  // The high bit of every byte of x that is zero; exact, since no carry crosses from byte to byte.
  static std::uint64_t zero_bytes(std::uint64_t x) {
    return ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
  }
  // The high bits of the bytes as the eight low bits: each lands on its own bit of the top byte.
  static unsigned gather(std::uint64_t high_bits) {
    return static_cast<unsigned>(((high_bits >> 7) * 0x0102040810204080u) >> 56);
  }
  template <class Test>
  static unsigned both(Block b, Test test) {
    return gather(test(b.low)) | gather(test(b.high)) << 8;
  }
  static unsigned equal(Block b, char c) {
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    return both(b, [&](std::uint64_t w) { return zero_bytes(w ^ pattern); });
  }
  static unsigned printable(Block b) {
    return both(b, [](std::uint64_t w) {
      // With every high bit raised, the high bit of byte - c says byte >= c for a byte below 0x80,
      // and no borrow crosses bytes.
      const std::uint64_t raised = w | kHigh;
      const std::uint64_t from_blank = raised - kOnes * 0x20;
      const std::uint64_t from_delete = raised - kOnes * 0x7F;
      return from_blank & ~from_delete & ~w & kHigh;
    });
  }
};

#if defined(__SSE2__)
using NativeBlocks = Sse2Blocks;
#else
using NativeBlocks = WordBlocks;
#endif

// Calls visit(block, offset, fresh) for the n bytes from p on, a block at a time: bit j of a mask
// of the block stands for byte offset + j, and fresh marks the bytes of the n not given before.
// A last part shorter than a block is read as the last sixteen bytes, or, of fewer than sixteen,
// from a copy. visit returns false to stop. Inlined, so that the visitor's state stays in
// registers and a row of a known length takes no loop.
template <class Blocks, class Visit>
[[gnu::always_inline]] inline void each_block(const char* p, std::size_t n, Visit visit) {
  std::size_t at = 0;
  for (; at + 16 <= n; at += 16) {
    if (!visit(Blocks::load(p + at), at, 0xFFFFu)) return;
  }
  const auto rest = static_cast<unsigned>(n - at);
  if (rest == 0) return;
  if (n >= 16) {
    visit(Blocks::load(p + n - 16), n - 16, 0xFFFFu << (16 - rest) & 0xFFFFu);
  } else {
    char copy[16] = {};
    std::memcpy(copy, p, n);
    visit(Blocks::load(copy), 0, (1u << rest) - 1);
  }
}

// A row of the sheet: 80 cells, five blocks.
constexpr std::size_t kRowCells = 80;

// One bit a cell of a row (bit j for cell j): cells 0..63 in low, 64..79 in high. The five blocks
// are read without a loop and their marks gathered first, so that a row costs a few steps a block.
struct RowMarks {
  std::uint64_t low;
  unsigned high;
};

template <class Blocks, class Marks>
RowMarks row_marks(const char* row, Marks marks) {
  RowMarks out{0, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    out.low |= std::uint64_t{marks(Blocks::load(row + 16 * i))} << (16 * i);
  }
  out.high = marks(Blocks::load(row + 64));
  return out;
}

// Calls found(i) for every cell i of the row that is a quote or "=", in order.
template <class Blocks = NativeBlocks, class Found>
void each_quote_or_equals_in_row(const char* row, Found&& found) {
  const RowMarks m = row_marks<Blocks>(
      row, [](typename Blocks::Block b) { return Blocks::equal(b, '"') | Blocks::equal(b, '='); });
  for (std::uint64_t low = m.low; low != 0; low &= low - 1) {
    found(static_cast<std::size_t>(std::countr_zero(low)));
  }
  for (unsigned high = m.high; high != 0; high &= high - 1) {
    found(64 + static_cast<std::size_t>(std::countr_zero(high)));
  }
}

// Calls found(i) for every i below n where p[i] is a quote or "=", in order.
template <class Blocks = NativeBlocks, class Found>
void each_quote_or_equals(const char* p, std::size_t n, Found&& found) {
  each_block<Blocks>(p, n, [&](typename Blocks::Block b, std::size_t offset, unsigned fresh) {
    for (unsigned m = (Blocks::equal(b, '"') | Blocks::equal(b, '=')) & fresh; m != 0; m &= m - 1) {
      found(offset + static_cast<std::size_t>(std::countr_zero(m)));
    }
    return true;
  });
}

}  // namespace weza::engine::cells
