// The pieces of the bracket resolution that need no state: counting the brackets of a task while
// cleaning it, and cutting the innermost pair out of a step text.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.hpp"

namespace weza::engine {

struct BracketScan {
  int opening = 0;
  int closing = 0;
  // Whether cleaning could change the text: false where it holds nothing but "(" to "9", blanks
  // and "=" (all kept as they are); true may also be said of a text that cleans to itself.
  bool to_clean = false;
  Text cleaned;  // the task text cleaned, brackets kept (scan_brackets only)
};

BracketScan scan_brackets(std::string_view task);
// The counts and to_clean alone, without the cleaned text (a task without brackets needs no
// cleaned copy).
BracketScan count_brackets(std::string_view task);

struct BracketPair {
  Text prefix;    // before the opening bracket
  Text contents;  // strictly between the brackets
  Text suffix;    // behind the closing bracket
};

// The first ")" from the left and the nearest "(" before it. Without a "(" before it the first
// character of the step text stands in for the opening bracket. The step text must hold a ")".
BracketPair innermost_pair(std::string_view step);

// The same pieces as views into the step text.
struct BracketPieces {
  std::string_view prefix;
  std::string_view contents;
  std::string_view suffix;
};
BracketPieces innermost_pieces(std::string_view step);

// The five lines of the bracket message; the counts come as number texts with their sign position.
std::vector<Text> bracket_message_lines(const Text& opening, const Text& closing);

}  // namespace weza::engine
