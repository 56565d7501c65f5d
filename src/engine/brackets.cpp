// Bracket counting and the innermost pair (see brackets.hpp).
#include "engine/brackets.hpp"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/cp437.hpp"
#include "engine/evaluate.hpp"

namespace weza::engine {

using namespace weza::literals;

namespace {

#if defined(__SSE2__)
// Which of 16 bytes are "(", which ")" and which are not kept as they are by cleaning, one bit a
// byte (bit j for byte j).
struct BlockMarks {
  unsigned opening;
  unsigned closing;
  unsigned unkept;
};

BlockMarks block_marks(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  // A signed comparison: the bytes from 0x80 on are below "(" and so not in the range.
  const __m128i in_range = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('(' - 1)),
                                         _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
  const __m128i kept = _mm_or_si128(in_range, _mm_or_si128(is(' '), is('=')));
  return {static_cast<unsigned>(_mm_movemask_epi8(is('('))),
          static_cast<unsigned>(_mm_movemask_epi8(is(')'))),
          ~static_cast<unsigned>(_mm_movemask_epi8(kept)) & 0xFFFFu};
}

// The bits set in a block's marks, one step a bit: a block holds few brackets, and the machine
// may have no instruction that counts bits (a library call costs more than these steps).
int bits_set(unsigned marks) {
  int n = 0;
  for (; marks != 0; marks &= marks - 1) ++n;
  return n;
}

// A task text of the usual length, sixteen characters at a time; the last block, shorter, is
// read as the text's last sixteen characters with those counted already dropped, or, in a text
// shorter than a block, from a copy.
BracketScan count_in_blocks(std::string_view task) {
  BracketScan out;
  unsigned unkept = 0;
  const auto add = [&](const BlockMarks& m) {
    out.opening += bits_set(m.opening);
    out.closing += bits_set(m.closing);
    unkept |= m.unkept;
  };
  std::size_t i = 0;
  for (; i + 16 <= task.size(); i += 16) add(block_marks(task.data() + i));
  const std::size_t rest = task.size() - i;
  if (rest > 0) {
    BlockMarks m;
    if (task.size() >= 16) {
      m = block_marks(task.data() + task.size() - 16);
      const auto counted = static_cast<unsigned>(16 - rest);
      m = {m.opening >> counted, m.closing >> counted, m.unkept >> counted};
    } else {
      char block[16] = {};
      std::memcpy(block, task.data(), rest);
      m = block_marks(block);
      const unsigned in_text = (1u << rest) - 1;
      m = {m.opening & in_text, m.closing & in_text, m.unkept & in_text};
    }
    add(m);
  }
  out.to_clean = unkept != 0;
  return out;
}
#else
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kHigh = ~kLow7;

// The high bit of every byte of x that is zero; exact, since no carry crosses from byte to byte.
std::uint64_t zero_bytes(std::uint64_t x) {
  return ~(((x & kLow7) + kLow7) | x) & kHigh;
}

// How many of the word's eight bytes are c.
int bytes_equal(std::uint64_t word, char c) {
  const std::uint64_t zero = zero_bytes(word ^ (kOnes * static_cast<unsigned char>(c)));
  return static_cast<int>(((zero >> 7) * kOnes) >> 56);
}

// Whether every byte of the word is one that cleaning keeps as it is: "(" to "9", a blank, "=".
bool kept_as_it_is(std::uint64_t word) {
  // Below 0x80, the high bit of (byte | 0x80) - c says byte >= c; no borrow crosses bytes.
  const std::uint64_t raised = word | kHigh;
  const std::uint64_t from_open = (raised - kOnes * 0x28) & kHigh;
  const std::uint64_t from_colon = (raised - kOnes * 0x3A) & kHigh;
  const std::uint64_t kept = (from_open & ~from_colon) | zero_bytes(word ^ (kOnes * ' ')) |
                             zero_bytes(word ^ (kOnes * '='));
  return (word & kHigh) == 0 && kept == kHigh;
}

bool kept_as_it_is(char c) {
  return (c >= '(' && c <= '9') || c == ' ' || c == '=';
}

// A task text of the usual length, eight characters at a time.
BracketScan count_in_blocks(std::string_view task) {
  BracketScan out;
  int opening = 0;
  int closing = 0;
  bool to_clean = false;
  std::size_t i = 0;
  for (; i + 8 <= task.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, task.data() + i, 8);
    opening += bytes_equal(word, '(');
    closing += bytes_equal(word, ')');
    to_clean |= !kept_as_it_is(word);
  }
  for (; i < task.size(); ++i) {
    opening += task[i] == '(' ? 1 : 0;
    closing += task[i] == ')' ? 1 : 0;
    to_clean |= !kept_as_it_is(task[i]);
  }
  out.opening = opening;
  out.closing = closing;
  out.to_clean = to_clean;
  return out;
}
#endif

}  // namespace

BracketScan count_brackets(std::string_view task) {
  BracketScan out;
  int opening = 0;
  int closing = 0;
  // A long text is counted by a loop without branches, which the compiler makes count many
  // characters at a time; it leaves the cleaning to decide. A task text of the usual length is
  // counted and looked at a block at a time (sixteen characters where the machine compares them
  // together, else eight), where that loop's set-up would cost more.
  constexpr std::size_t kLongText = 256;
  if (task.size() >= kLongText) {
    for (const char c : task) {
      opening += c == '(' ? 1 : 0;
      closing += c == ')' ? 1 : 0;
    }
    out.opening = opening;
    out.closing = closing;
    out.to_clean = true;
    return out;
  }
  return count_in_blocks(task);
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
