// The tables of one evaluation: the task cut into segments at its operator characters, each with
// its raw text, its cleaned text and its value. Segment 0 and segment n+1 stay empty; one spare
// entry behind them lets the rules that look two segments ahead stay inside the tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/text.hpp"
#include "engine/read_number.hpp"
#include "engine/symbols.hpp"

namespace weza::engine {

// "+", "-", the mark, "*", "/" and "=" end a segment.
inline constexpr std::array<bool, 256> kOperatorChars = [] {
  std::array<bool, 256> a{};
  for (char c : {'+', '-', sym::kMark, '*', '/', '='}) a[static_cast<unsigned char>(c)] = true;
  return a;
}();
inline bool is_operator_char(char c) {
  return kOperatorChars[static_cast<unsigned char>(c)];
}

inline bool holds(const Text& t, char c) {
  return t.find(c) != Text::npos;
}

// One step of what a segment whose last operand was cut off by a sign leaves for the next segment
// («2^-3», «α-5.7», «1000{-10}1»): the next segment's value, once its own symbols have given it,
// goes through the steps in order.
struct CarriedStep {
  enum class Kind : std::uint8_t {
    Function,  // sine, cosine or tangent of the value
    Negate,    // the sign of the segment whose function value this is
    Power,     // base ^ value
    Root,      // the value-th root of base
    Rate,      // base {value} years: the rate of an interest, the years behind its "}"
    Years,     // base * growth ^ value: the years of an interest
  };
  Kind kind = Kind::Negate;
  char function = 0;  // Function: the symbol
  double base = 0;    // Power, Root: the base or radicand; Rate, Years: the capital
  double growth = 0;  // Years: 1 + rate / 100
};

// The per-segment value is an Operand (read_number.hpp): "held" says whether the segment stands
// for a number; every rule that asks "was a number read here?" asks held, never whether the value
// is 0.
template <class T>
struct Segments {
  struct Entry {
    Text raw;
    Text clean;
    Operand<T> number;
    // Whether a minus rule of the segment before negated this segment's value: the sign that a
    // symbol's value takes (-π is minus pi).
    bool negated = false;
    std::vector<CarriedStep> carried;  // left by the segment before
    bool consumed = false;             // left its operation to the next segment
  };
  int n = 0;  // operator characters in the task
  // One table of entries rather than three lists: one allocation per evaluation.
  std::vector<Entry> entries;

  explicit Segments(int count) : n(count), entries(static_cast<std::size_t>(count) + 3) {}

  // Segment k's number (whether one is held, and its value), its value alone, its raw text (as cut
  // from the task, operator included) and its cleaned text (as the number readers take it).
  Operand<T>& number(int k) { return entries[static_cast<std::size_t>(k)].number; }
  T value(int k) const { return entries[static_cast<std::size_t>(k)].number.value; }
  Text& raw(int k) { return entries[static_cast<std::size_t>(k)].raw; }
  Text& clean(int k) { return entries[static_cast<std::size_t>(k)].clean; }
  // The operator of a segment is the last character of its raw text (after the rules).
  char op(int k) const {
    const Text& t = entries[static_cast<std::size_t>(k)].raw;
    return t.empty() ? '\0' : t.back();
  }
  // The two minus rules look for their sign anywhere in the raw text; the unary minus leaves the
  // mark in place of the segment's text.
  bool holds_sign(int k, char sign) { return holds(raw(k), sign); }
  void make_mark(int k) { raw(k) = Text(1, sym::kMark); }
  bool negated(int k) const { return entries[static_cast<std::size_t>(k)].negated; }
  void flip_sign(int k) {
    bool& n = entries[static_cast<std::size_t>(k)].negated;
    n = !n;
  }
  std::vector<CarriedStep>& carried(int k) { return entries[static_cast<std::size_t>(k)].carried; }
  bool consumed(int k) const { return entries[static_cast<std::size_t>(k)].consumed; }
  void consume(int k) { entries[static_cast<std::size_t>(k)].consumed = true; }
};

}  // namespace weza::engine
