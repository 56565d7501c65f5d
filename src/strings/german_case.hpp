// Case conversion that knows the German umlauts of code page 437. Menu hotkeys and the drive
// dialog's answer go through it, so "Ä" and "ä" are the same letter there; ß has no capital and
// stays as it is in both directions.
#pragma once

#include <string_view>

#include "core/text.hpp"

namespace weza::strings {

// Every small letter of a case pair (a-z, ä ö ü) replaced by its capital.
Text to_upper(std::string_view text);
// Every capital of a case pair (A-Z, Ä Ö Ü) replaced by its small letter.
Text to_lower(std::string_view text);

char to_upper(char c);
char to_lower(char c);

}  // namespace weza::strings
