// The segment rules of the special operators (see symbol_rules.hpp).
//
// The rules see segment k's raw text, its cleaned text and the values. The first rules (a function
// sign before a negative argument, the root of an n-th or of the previous result, the sum of
// results) and the negative percent test the raw text as it stood when the segment's rules began
// (held); the others test it as the earlier rules left it (has). "The number after a symbol" is
// read from the raw text behind the position the symbol had when the rules began, even where a
// rule has rewritten the text since.
#include "engine/symbol_rules.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine/read_number.hpp"

namespace weza::engine {

namespace {

// Numbers read behind or in front of a symbol feed a computation directly; they are read and
// computed in double, so the single-precision edition rounds only the value it stores.
using Wide = double;

// Powers keep the sign of their base as ordinary arithmetic does: (-2)^3 is -8, (-2)^2 is 4. A
// negative base with an exponent that is not whole has no real power and is an illegal function
// call; a zero base with a negative exponent is a division by zero, not an overflow.
Wide power(Wide base, Wide exponent) {
  if (base == 0 && exponent < 0) throw_fault(err::kDivisionByZero);
  if (base < 0 && exponent != std::trunc(exponent)) throw_fault(err::kIllegalFunctionCall);
  return checked<Wide>(std::pow(base, exponent));
}

// A number read by a rule, in double. It is a number of the edition like every other number
// read: one beyond the edition's number type is an overflow, which reading it in that type
// reports (error 6).
template <class T>
Operand<Wide> read_operand(std::string_view text) {
  const Operand<Wide> x = read_value<Wide>(text);
  if (std::fabs(x.value) > static_cast<Wide>(std::numeric_limits<T>::max())) {
    (void)read_number<T>(text);
  }
  return x;
}

template <class T>
const Text& result_text_entry(const CalcState<T>& st, Wide n) {
  const int i = list_index(n, 1, CalcState<T>::kResultSlots);
  return st.results[static_cast<std::size_t>(i)];
}

// An entry of the results list as a segment's value: an empty entry holds no number.
template <class T>
Operand<T> result_entry(const CalcState<T>& st, Wide n) {
  return read_value<T>(result_text_entry(st, n));
}

Text last_char(const Text& t) {
  return t.empty() ? Text() : Text(1, t.back());
}

template <class T>
struct SegmentView {
  Segments<T>& s;
  int k;
  Text initial;     // the raw text when the rules of this segment began
  T initial_value;  // the segment's number then, with the sign the minus rules gave it

  Text& raw() { return s.raw(k); }
  Text& clean() { return s.clean(k); }
  bool held(char c) const { return holds(initial, c); }
  bool has(char c) { return holds(raw(), c); }

  // The number behind a symbol, from the raw text at the symbol's first position in the initial
  // raw text.
  Operand<Wide> after(char c) {
    int at = instr(initial, c);
    if (at == 0) at = instr(raw(), c);
    return read_operand<T>(mid(raw(), at + 1));
  }
  // The number in front of a symbol, from the start of the cleaned text up to the symbol's first
  // occurrence.
  Wide before(char c) {
    const int at = instr(clean(), c);
    return read_operand<T>(at == 0 ? clean() : left(clean(), at - 1)).value;
  }
  // The number in front of a symbol as the base of a power or root or the capital of compound
  // interest: the segment's value, so that a negative bracket value, a previous or recalled
  // result or a placeholder keeps its sign and value. Where no rule has replaced the number read,
  // it is taken in double as read, with its sign.
  Wide operand_in_front(char c) {
    const T v = s.value(k);
    if (v != initial_value) return v;
    const Wide read = before(c);
    return v < 0 ? -read : read;
  }
};

// A function sign followed directly by "-", or by the mark of a negative value
// written back from a bracket, takes its argument from the next segment (the mark's rule has
// already negated that value).
template <class T, class F>
void negative_argument(SegmentView<T>& sv, char sign, F function) {
  if (!sv.held(sign) || sv.after(sign).held) return;
  const bool minus = sv.held('-');
  if (!minus && !sv.held(sym::kMark)) return;
  Segments<T>& s = sv.s;
  const int k = sv.k;
  const Wide argument = minus ? -static_cast<Wide>(s.value(k + 1)) : s.value(k + 1);
  s.number(k + 1).value = store<T>(function(argument));
  s.number(k).clear();
  s.raw(k + 1) = plain_number_text(s.value(k + 1)) + last_char(s.raw(k + 1));
  sv.raw() = " ";
}

}  // namespace

bool holds_rule_symbol(std::string_view t) {
  for (char c : t)
    if (kRuleSymbols[static_cast<unsigned char>(c)]) return true;
  return false;
}

template <class T>
T sum_of_results(CalcState<T>& st) {
  if (st.sum_started == 0) {
    st.sum_start = 1;
    st.sum_started = 1;
  }
  const int last = list_index(st.result_number, 1, CalcState<T>::kResultSlots);
  T sum = 0;
  for (int i = st.sum_start; i <= last; ++i) {
    sum = checked<T>(sum + read_number<T>(st.results[static_cast<std::size_t>(i)]));
  }
  st.sum_start = last + 1;
  const int slot = list_index(static_cast<T>(st.sum_number), 0, CalcState<T>::kSumSlots - 1);
  st.sums[static_cast<std::size_t>(slot)] = sum;
  st.sum_number += 1;
  return sum;
}

template <class T>
void apply_special_rules(Segments<T>& s, int k, CalcState<T>& st, CalcHost& host) {
  const bool next_held_percent = holds(s.raw(k + 1), sym::kPercent);
  if (!next_held_percent && !holds_rule_symbol(s.raw(k))) return;
  SegmentView<T> sv{s, k, s.raw(k), s.value(k)};
  Operand<T>& here = s.number(k);

  negative_argument(sv, sym::kTangent, [](Wide x) { return std::tan(x); });
  negative_argument(sv, sym::kCosine, [](Wide x) { return std::cos(x); });
  negative_argument(sv, sym::kSine, [](Wide x) { return std::sin(x); });

  if (sv.held(sym::kNthResult) && sv.held(sym::kRoot)) {
    const Text& c = sv.clean();
    const Wide n = read_operand<T>(mid(c, instr(c, sym::kRoot) + 1)).value;
    sv.raw() = Text(1, sym::kRoot) + result_text_entry(st, n) + last_char(sv.raw());
  }
  if (sv.held('@') && sv.held(sym::kRoot)) {
    sv.raw() = Text(1, sym::kRoot) + result_text_entry(st, Wide(st.result_number) - 1) +
               last_char(sv.raw());
  }
  if (sv.held(sym::kSumOfResults)) here.set(sum_of_results(st));

  if (sv.has(sym::kSine)) here.set(store<T>(std::sin(sv.after(sym::kSine).value)));
  if (sv.has(sym::kCosine)) here.set(store<T>(std::cos(sv.after(sym::kCosine).value)));
  if (sv.has(sym::kTangent)) here.set(store<T>(std::tan(sv.after(sym::kTangent).value)));

  if (sv.has('{')) {
    const Wide capital = sv.operand_in_front('{');
    const int open = instr(sv.raw(), '{');
    const int close = instr(sv.raw(), '}');
    // The rate is the stretch from "{" through "}"; without a "}" behind the "{" that stretch
    // does not exist, which the text functions report as an illegal function call.
    if (close < open) throw_fault(err::kIllegalFunctionCall);
    const Wide rate = read_operand<T>(mid(sv.raw(), open + 1, close - open)).value;
    const Wide years = read_operand<T>(mid(sv.raw(), close + 1)).value;
    here.set(store<T>(checked<Wide>(capital * power(1 + rate / 100, years))));
  }
  if (sv.has(sym::kPi)) here.set(kPi<T>);
  if (sv.has('@')) here = result_entry(st, Wide(st.result_number) - 1);
  if (sv.has('!')) here.set(st.placeholder_bang);
  if (sv.has('?')) here.set(st.placeholder_query);
  if (sv.has(sym::kNthResult)) here = result_entry(st, sv.before(sym::kNthResult));
  if (sv.has(sym::kRecall)) {
    const int i = list_index(sv.before(sym::kRecall), 1, CalcState<T>::kMemorySlots);
    here = read_value<T>(st.memory[static_cast<std::size_t>(i)]);
  }
  const Wide previous = k > 0 ? s.value(k - 1) : T(0);
  if (sv.has(sym::kPercent)) here.set(store<T>(previous * here.value / 100));
  if (next_held_percent && sv.held('-') && !here.held) {
    here.set(store<T>(-(s.value(k + 1) * previous) / 100));
    s.number(k + 1).clear();
    sv.raw() = plain_number_text(here.value) + last_char(s.raw(k + 1));
    s.raw(k + 1) = plain_number_text(s.value(k + 2));
  }

  if (sv.has('^')) {
    const Wide base = sv.operand_in_front('^');
    if (sv.has(sym::kMark)) {
      s.number(k + 1).set(store<T>(power(base, s.value(k + 1))));
      here.clear();
      sv.raw() = " ";
      sv.clean() = " ";
    } else if (!sv.after('^').held) {
      s.number(k + 1).set(store<T>(power(base, -static_cast<Wide>(s.value(k + 1)))));
      here.clear();
      sv.raw() = " ";
      sv.clean() = " ";
    } else {
      const Text& c = sv.clean();
      here.set(store<T>(power(base, read_operand<T>(mid(c, instr(c, '^') + 1)).value)));
    }
  }
  // x² is x·x: a negative value squared is positive, and a segment without a number stays so.
  if (sv.has(sym::kSquare)) here.value = store<T>(Wide(here.value) * here.value);
  if (sv.has(sym::kNthRoot)) {
    const Wide radicand = sv.operand_in_front(sym::kNthRoot);
    const Wide degree = sv.after(sym::kNthRoot).value;
    if (degree == 0) throw_fault(err::kDivisionByZero);
    here.set(store<T>(power(radicand, 1 / degree)));
  }
  if (sv.has(sym::kRoot)) {
    // A root of zero is refused as a root of nothing is: the message names both.
    const Wide x = sv.after(sym::kRoot).value;
    if (x == 0) {
      host.bell();
      throw_fault(err::kRootOfNothing);
    }
    if (x < 0) throw_fault(err::kIllegalFunctionCall);
    here.set(store<T>(std::sqrt(x)));
  }
}

template void apply_special_rules<double>(Segments<double>&, int, CalcState<double>&, CalcHost&);
template void apply_special_rules<float>(Segments<float>&, int, CalcState<float>&, CalcHost&);
template double sum_of_results<double>(CalcState<double>&);
template float sum_of_results<float>(CalcState<float>&);

}  // namespace weza::engine
