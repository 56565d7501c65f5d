// The segment rules of the special operators (see symbol_rules.hpp).
//
// The rules see segment k's raw text R, its cleaned text C and the values. Rules 1 to 6 and the
// negative percent test R as it stood when the segment's rules began; the others test R as the
// earlier rules left it. "The number after a symbol" is read from R behind the position the symbol
// had when the rules began, even where a rule has rewritten R since.
#include "engine/symbol_rules.hpp"

#include <array>
#include <cmath>

#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine/read_number.hpp"

namespace weza::engine {

namespace {

// Numbers read behind or in front of a symbol feed a computation directly; they are read and
// computed in double, so the single-precision edition rounds only the value it stores.
using Wide = double;

Wide power(Wide base, Wide exponent) {
  // A zero base with a negative exponent is a division by zero, not an overflow.
  if (base == 0 && exponent < 0) raise(err::kDivisionByZero);
  return checked<Wide>(std::pow(base, exponent));
}

template <class T>
T result_entry(const CalcState<T>& st, Wide n) {
  const int i = list_index(n, 1, CalcState<T>::kResultSlots);
  return read_number<T>(st.results[static_cast<std::size_t>(i)]);
}

template <class T>
const Text& result_text_entry(const CalcState<T>& st, Wide n) {
  const int i = list_index(n, 1, CalcState<T>::kResultSlots);
  return st.results[static_cast<std::size_t>(i)];
}

Text last_char(const Text& t) {
  return t.empty() ? Text() : Text(1, t.back());
}

template <class T>
struct SegmentView {
  Segments<T>& s;
  int k;
  Text initial;  // R when the rules of this segment began

  Text& R() { return s.r(k); }
  Text& C() { return s.c(k); }
  bool held(char c) const { return holds(initial, c); }
  bool has(char c) { return holds(R(), c); }

  // The number behind a symbol, from R at the symbol's first position in the initial R.
  Wide after(char c) {
    int at = instr(initial, c);
    if (at == 0) at = instr(R(), c);
    return read_number<Wide>(mid(R(), at + 1));
  }
  // The number in front of a symbol, from the start of C up to the symbol's first occurrence.
  Wide before(char c) {
    const int at = instr(C(), c);
    return read_number<Wide>(at == 0 ? C() : left(C(), at - 1));
  }
};

// Rules 1 to 3: a function sign followed directly by "-" takes its argument from the next segment.
template <class T, class F>
void negative_argument(SegmentView<T>& sv, char sign, F function) {
  if (!sv.held(sign) || !sv.held('-') || sv.after(sign) != 0) return;
  Segments<T>& s = sv.s;
  const int k = sv.k;
  s.v(k + 1) = store<T>(function(-static_cast<Wide>(s.v(k + 1))));
  s.v(k) = 0;
  s.r(k + 1) = plain_number_text(s.v(k + 1)) + last_char(s.r(k + 1));
  sv.R() = " ";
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
  const bool next_held_percent = holds(s.r(k + 1), sym::kPercent);
  if (!next_held_percent && !holds_rule_symbol(s.r(k))) return;
  SegmentView<T> sv{s, k, s.r(k)};

  negative_argument(sv, sym::kTangent, [](Wide x) { return std::tan(x); });
  negative_argument(sv, sym::kCosine, [](Wide x) { return std::cos(x); });
  negative_argument(sv, sym::kSine, [](Wide x) { return std::sin(x); });

  if (sv.held(sym::kNthResult) && sv.held(sym::kRoot)) {
    const Text& c = sv.C();
    const Wide n = read_number<Wide>(mid(c, instr(c, sym::kRoot) + 1));
    sv.R() = Text(1, sym::kRoot) + result_text_entry(st, n) + last_char(sv.R());
  }
  if (sv.held('@') && sv.held(sym::kRoot)) {
    sv.R() =
        Text(1, sym::kRoot) + result_text_entry(st, Wide(st.result_number) - 1) + last_char(sv.R());
  }
  if (sv.held(sym::kSumOfResults)) s.v(k) = sum_of_results(st);

  if (sv.has(sym::kSine)) s.v(k) = store<T>(std::sin(sv.after(sym::kSine)));
  if (sv.has(sym::kCosine)) s.v(k) = store<T>(std::cos(sv.after(sym::kCosine)));
  if (sv.has(sym::kTangent)) s.v(k) = store<T>(std::tan(sv.after(sym::kTangent)));

  if (sv.has('{')) {
    const Wide capital = sv.before('{');
    const int open = instr(sv.R(), '{');
    const int close = instr(sv.R(), '}');
    // The rate is the stretch from "{" through "}"; without a "}" behind the "{" that stretch
    // does not exist, which the text functions report as an illegal function call.
    if (close < open) raise(err::kIllegalFunctionCall);
    const Wide rate = read_number<Wide>(mid(sv.R(), open + 1, close - open));
    const Wide years = read_number<Wide>(mid(sv.R(), close + 1));
    s.v(k) = store<T>(checked<Wide>(capital * power(1 + rate / 100, years)));
  }
  if (sv.has(sym::kPi)) s.v(k) = kPi<T>;
  if (sv.has('@')) s.v(k) = result_entry(st, Wide(st.result_number) - 1);
  if (sv.has('!')) s.v(k) = st.placeholder_bang;
  if (sv.has('?')) s.v(k) = st.placeholder_query;
  if (sv.has(sym::kNthResult)) s.v(k) = result_entry(st, sv.before(sym::kNthResult));
  if (sv.has(sym::kRecall)) {
    const int i = list_index(sv.before(sym::kRecall), 1, CalcState<T>::kMemorySlots);
    s.v(k) = read_number<T>(st.memory[static_cast<std::size_t>(i)]);
  }
  const Wide previous = k > 0 ? s.v(k - 1) : T(0);
  if (sv.has(sym::kPercent)) s.v(k) = store<T>(previous * s.v(k) / 100);
  if (next_held_percent && sv.held('-') && s.v(k) == 0) {
    s.v(k) = store<T>(-(s.v(k + 1) * previous) / 100);
    s.v(k + 1) = 0;
    sv.R() = plain_number_text(s.v(k)) + last_char(s.r(k + 1));
    s.r(k + 1) = plain_number_text(s.v(k + 2));
  }

  if (sv.has('^')) {
    const Wide base = sv.before('^');
    if (sv.has(sym::kMark)) {
      s.v(k + 1) = store<T>(power(base, s.v(k + 1)));
      s.v(k) = 0;
      sv.R() = " ";
      sv.C() = " ";
    } else if (sv.after('^') == 0) {
      s.v(k + 1) = store<T>(power(base, -static_cast<Wide>(s.v(k + 1))));
      s.v(k) = 0;
      sv.R() = " ";
      sv.C() = " ";
    } else {
      const Text& c = sv.C();
      s.v(k) = store<T>(power(base, read_number<Wide>(mid(c, instr(c, '^') + 1))));
    }
  }
  if (sv.has(sym::kSquare)) s.v(k) = store<T>(Wide(s.v(k)) * s.v(k));
  if (sv.has(sym::kNthRoot)) {
    const Wide radicand = sv.before(sym::kNthRoot);
    const Wide degree = sv.after(sym::kNthRoot);
    if (degree == 0) raise(err::kDivisionByZero);
    s.v(k) = store<T>(power(radicand, 1 / degree));
  }
  if (sv.has(sym::kRoot)) {
    const Wide x = sv.after(sym::kRoot);
    if (x == 0) {
      host.bell();
      raise(err::kRootOfNothing);
    }
    if (x < 0) raise(err::kIllegalFunctionCall);
    s.v(k) = store<T>(std::sqrt(x));
  }
}

template void apply_special_rules<double>(Segments<double>&, int, CalcState<double>&, CalcHost&);
template void apply_special_rules<float>(Segments<float>&, int, CalcState<float>&, CalcHost&);
template double sum_of_results<double>(CalcState<double>&);
template float sum_of_results<float>(CalcState<float>&);

}  // namespace weza::engine
