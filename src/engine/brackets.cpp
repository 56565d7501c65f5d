// Bracket counting and the innermost pair (see brackets.hpp).
#include "engine/brackets.hpp"

#include <cstdint>
#include <cstring>

#include "core/cp437.hpp"
#include "engine/evaluate.hpp"

namespace weza::engine {

using namespace weza::literals;

namespace {

// How many of the word's eight bytes are c; exact, since no carry crosses from byte to byte.
int bytes_equal(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  // The high bit of each byte of x that is not zero, then the zero bytes as ones, summed.
  const std::uint64_t nonzero = (((x & kLow7) + kLow7) | x) & ~kLow7;
  const std::uint64_t zero = (~nonzero & ~kLow7) >> 7;
  return static_cast<int>((zero * kOnes) >> 56);
}

}  // namespace

BracketScan count_brackets(std::string_view task) {
  BracketScan out;
  // Eight characters at a time.
  int opening = 0;
  int closing = 0;
  std::size_t i = 0;
  for (; i + 8 <= task.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, task.data() + i, 8);
    opening += bytes_equal(word, '(');
    closing += bytes_equal(word, ')');
  }
  for (; i < task.size(); ++i) {
    opening += task[i] == '(' ? 1 : 0;
    closing += task[i] == ')' ? 1 : 0;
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
  // Indices from 0; the step holds a ")". Without a "(" before it, index 0 stands in.
  const std::size_t close = step.find(')');
  const std::size_t before = step.substr(0, close).rfind('(');
  const std::size_t open = before == std::string_view::npos ? 0 : before;
  BracketPieces out;
  out.prefix = step.substr(0, open);
  if (close > open + 1) out.contents = step.substr(open + 1, close - open - 1);
  out.suffix = step.substr(close + 1);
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
