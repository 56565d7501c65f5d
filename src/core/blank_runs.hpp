// Runs of blanks at either end of a stretch of sheet cells, found eight cells at a time: a row's
// cells behind its last task or its last character are mostly blanks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace weza {

// The index of the first cell of text[from, to) that is no blank, or to when all are blanks.
inline std::size_t skip_blanks(std::string_view text, std::size_t from, std::size_t to) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  while (from + 8 <= to) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    const std::uint64_t other = word ^ kBlanks;
    if (other != 0) {
      // On a little-endian machine the word's first cell is its lowest byte.
      if constexpr (std::endian::native == std::endian::little) {
        return from + static_cast<std::size_t>(std::countr_zero(other) / 8);
      }
      break;
    }
    from += 8;
  }
  while (from < to && text[from] == ' ') ++from;
  return from;
}

// The length of the text without its trailing blanks.
inline std::size_t without_trailing_blanks(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  std::size_t n = text.size();
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + n - 8, 8);
    const std::uint64_t other = word ^ kBlanks;
    if (other != 0) {
      // The blanks at the word's end: on a little-endian machine its last byte is the highest.
      if constexpr (std::endian::native == std::endian::little) {
        return n - static_cast<std::size_t>(std::countl_zero(other) / 8);
      }
      break;
    }
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

}  // namespace weza
