// Bracket counting and the innermost pair (see brackets.hpp).
#include "engine/brackets.hpp"

#include "core/cp437.hpp"
#include "engine/evaluate.hpp"

namespace weza::engine {

using namespace weza::literals;

BracketScan count_brackets(std::string_view task) {
  BracketScan out;
  for (char c : task) {
    if (c == '(') ++out.opening;
    if (c == ')') ++out.closing;
  }
  return out;
}

BracketScan scan_brackets(std::string_view task) {
  BracketScan out = count_brackets(task);
  out.cleaned = clean_text(task);
  return out;
}

BracketPair innermost_pair(std::string_view step) {
  const int close = instr(step, ')');
  int open = 1;
  for (int p = close - 1; p >= 1; --p) {
    if (char_at(step, p) == '(') {
      open = p;
      break;
    }
  }
  BracketPair out;
  out.prefix = left(step, open - 1);
  out.contents = close - open - 1 > 0 ? mid(step, open + 1, close - open - 1) : Text();
  out.suffix = mid(step, close + 1);
  return out;
}

std::vector<Text> bracket_message_lines(const Text& opening, const Text& closing) {
  return {"  ", "Bitte Klammersatz ändern !!"_cp437,
          "Es sind " + opening + "  (   und " + closing + "   )   Klammern !", " ",
          "BITTE TASTE DRÜCKEN "_cp437};
}

}  // namespace weza::engine
