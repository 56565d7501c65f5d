// Word-wise movement for the line editor (Ctrl+Right, Ctrl+Left, Ctrl+T) and skipping over a set
// of characters. A word is a run of characters that are not word separators.
#pragma once

#include <string_view>

#include "core/cp437.hpp"
#include "core/text.hpp"

namespace weza::strings {

// The 28 word separators; § is the byte 0x15 of code page 437.
inline constexpr auto kWordSeparators = [] {
  using namespace weza::literals;
  return ",;.:!§$%&/()[]=?<>#^+-*_\\' \""_cp437;
}();

bool is_separator(char c);

// Where the next word after position starts, or 0 when none follows.
int next_word(std::string_view text, int position);
// Where the word before the one at position starts, or 0 when there is none; a previous word that
// begins at position 1 gives 0 as well.
int previous_word(std::string_view text, int position);
// The first position from position on whose character is not in set, or 0 when the text ends
// first. position is advanced while characters are skipped.
int skip_chars(int& position, std::string_view text, std::string_view set);

}  // namespace weza::strings
