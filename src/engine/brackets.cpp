// Bracket counting and the innermost pair (see brackets.hpp).
#include "engine/brackets.hpp"

#include "core/cp437.hpp"
#include "engine/evaluate.hpp"

namespace weza::engine {

using namespace weza::literals;

BracketScan count_brackets(std::string_view task) {
  BracketScan out;
  // Without branches, so that the compiler can count many characters at a time.
  int opening = 0;
  int closing = 0;
  for (char c : task) {
    opening += c == '(' ? 1 : 0;
    closing += c == ')' ? 1 : 0;
  }
  out.opening = opening;
  out.closing = closing;
  return out;
}

BracketScan scan_brackets(std::string_view task) {
  BracketScan out = count_brackets(task);
  out.cleaned = clean_text(task);
  return out;
}

BracketPieces innermost_pieces(std::string_view step) {
  // Positions count from 1; the step holds a ")", so close lies inside it.
  const int close = instr(step, ')');
  int open = 1;
  for (int p = close - 1; p >= 1; --p) {
    if (char_at(step, p) == '(') {
      open = p;
      break;
    }
  }
  BracketPieces out;
  out.prefix = step.substr(0, static_cast<std::size_t>(open - 1));
  if (close - open - 1 > 0) {
    out.contents =
        step.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1));
  }
  out.suffix = step.substr(static_cast<std::size_t>(close));
  return out;
}

BracketPair innermost_pair(std::string_view step) {
  const BracketPieces pieces = innermost_pieces(step);
  BracketPair out;
  out.prefix = Text(pieces.prefix);
  out.contents = Text(pieces.contents);
  out.suffix = Text(pieces.suffix);
  return out;
}

std::vector<Text> bracket_message_lines(const Text& opening, const Text& closing) {
  return {"  ", "Bitte Klammersatz ändern !!"_cp437,
          "Es sind " + opening + "  (   und " + closing + "   )   Klammern !", " ",
          "BITTE TASTE DRÜCKEN "_cp437};
}

}  // namespace weza::engine
