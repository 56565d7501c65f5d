// Filling a text with blanks and inserting into a text: the line editor keeps its text at a fixed
// length with these two.
#pragma once

#include <string_view>

#include "core/text.hpp"

namespace weza::strings {

// text followed by (length - its length) blanks. A text longer than length is an invalid call
// (error 5).
Text pad_right(std::string_view text, int length);

enum class KeepLength { No, Yes };
// text with piece inserted before the character at position (1-based; a position past the end
// appends). With KeepLength::Yes the result is cut back to the text's old length. A position
// before 1 is an invalid call (error 5).
Text insert_text(std::string_view text, std::string_view piece, int position, KeepLength keep);

}  // namespace weza::strings
