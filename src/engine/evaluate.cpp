// Evaluation of one task text (see evaluate.hpp).
#include "engine/evaluate.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/number_type.hpp"
#include "engine/read_number.hpp"
#include "engine/segments.hpp"
#include "engine/symbol_rules.hpp"

namespace weza::engine {

namespace {

constexpr std::array<bool, 256> make_accepted() {
  std::array<bool, 256> a{};
  for (int c = 0x2A; c <= 0x39; ++c) a[static_cast<std::size_t>(c)] = true;
  for (int c : {0x3D, 0x25, 0x5E, 0x21, 0x3F, 0x40, 0x7B, 0x7D, 0x15, 0x23, 0x92, 0xAC, 0xC4, 0xD0,
                0xD2, 0xE0, 0xE1, 0xE2, 0xE3, 0xE7, 0xEE, 0xEF, 0xFB, 0xFD, 0xFF, 0x28, 0x29}) {
    a[static_cast<std::size_t>(c)] = true;
  }
  return a;
}

constexpr std::array<bool, 256> kAccepted = make_accepted();
constexpr std::array<bool, 256> kIgnored = [] {
  std::array<bool, 256> a{};
  for (std::size_t c = 0; c < a.size(); ++c) a[c] = !kAccepted[c];
  return a;
}();

// How the folding treats zeros and signs: a segment holds a number when digits were read there
// (or a rule gave it a value), whatever that number is; only a segment without one, such as the
// "-" of «3*-5», is passed over by a pending value. So a written zero is a factor, a divisor and a
// term like any other number: «2*0+3=» is 3 and «0*-1=» is 0. A divisor of 0, written or
// computed, is a division by zero.

// A pending product or quotient is carried over the one segment behind its operator that holds
// no number (the sign of «3*-5»), and over every segment that a rule consumed by leaving its
// operation to the next one, which is no longer there: «8*-2^-3» is 8 * (-2)^-3.

// A value carried over a segment that holds no number, with the segment it came from.
template <class T>
struct PendingValue {
  Operand<T> number;
  int source = 0;
};

template <class T, class S>
void product_pass(S& s) {
  PendingValue<T> product, quotient;
  for (int k = 0; k <= s.n; ++k) {
    Operand<T>& here = s.number(k);
    Operand<T>& next = s.number(k + 1);
    if (product.number.held && !s.consumed(k + 1)) {
      next.value = checked<T>(next.value * product.number.value);
      s.number(product.source).clear();
      product = {};
    }
    if (s.op(k) == '*' && next.held) {
      next.value = checked<T>(next.value * here.value);
      here.clear();
    }
    if (s.op(k) == '*' && !next.held) product = {here, k};
    if (quotient.number.held && !s.consumed(k + 1)) {
      if (next.value == 0) throw_fault(err::kDivisionByZero);
      next.value = checked<T>(quotient.number.value / next.value);
      s.number(quotient.source).clear();
      quotient = {};
    }
    if (s.op(k) == '/' && next.held) {
      if (next.value == 0) throw_fault(err::kDivisionByZero);
      next.value = checked<T>(here.value / next.value);
      here.clear();
    }
    if (s.op(k) == '/' && !next.held) quotient = {here, k};
  }
}

template <class T, class S>
void sum_pass(S& s) {
  PendingValue<T> sum, difference;
  for (int k = 0; k <= s.n; ++k) {
    Operand<T>& here = s.number(k);
    Operand<T>& next = s.number(k + 1);
    if (sum.number.held && next.held) {
      next.value = checked<T>(next.value + sum.number.value);
      s.number(sum.source).clear();
      sum = {};
    }
    if (s.op(k) == '+' && next.held) {
      next.value = checked<T>(next.value + here.value);
      here.clear();
    }
    if (s.op(k) == '+' && !next.held) sum = {here, k};
    if (s.op(k) == '-' && !next.held) difference = {here, k};
    if (difference.number.held && next.held) {
      next.value = checked<T>(difference.number.value - next.value);
      s.number(difference.source).clear();
      difference = {};
    }
    if (s.op(k) == '-' && next.held) {
      next.value = checked<T>(here.value - next.value);
      here.clear();
    }
  }
}

// The last segment that holds a number, skipping the segment behind each one taken; 0 when none
// does.
template <class T, class S>
T pick_result(S& s) {
  T result = 0;
  for (int k = 0; k <= s.n; ++k) {
    if (s.number(k).held) {
      result = s.number(k).value;
      ++k;
    }
  }
  return result;
}

// The negative-number mark and the unary minus of segment k, the first and the last rule of a
// segment: the mark negates the number behind it; a "-" standing where no number was read
// negates the number behind it and becomes the mark, so that the folding no longer sees a "-".
// Each says whether it negated, so that a symbol behind the sign takes it too.
template <class S>
bool negative_mark(S& s, int k) {
  if (!s.holds_sign(k, sym::kMark)) return false;
  s.number(k + 1).value = -s.number(k + 1).value;
  return true;
}
template <class S>
bool unary_minus(S& s, int k) {
  if (!s.holds_sign(k, '-') || s.number(k).held) return false;
  s.number(k + 1).value = -s.number(k + 1).value;
  s.make_mark(k);
  return true;
}

// The values and operators of a task of plain numbers and the four operators, on the stack: the
// raw texts are needed only for their last character, since a segment ends at its first operator
// character. Up to kMax operators; a longer task takes the general table.
template <class T>
struct PlainSegments {
  static constexpr int kMax = 64;
  int n = 0;
  // In a union, so that the entries' zero defaults are not written for all of them at every
  // task: the entries 0..n+2 are assigned before they are read.
  union {
    Operand<T> values[kMax + 3];
  };
  std::array<char, kMax + 3> ops;

  PlainSegments() {}

  Operand<T>& number(int k) { return values[static_cast<std::size_t>(k)]; }
  char op(int k) const { return ops[static_cast<std::size_t>(k)]; }
  bool holds_sign(int k, char c) const { return op(k) == c; }
  void make_mark(int k) { ops[static_cast<std::size_t>(k)] = sym::kMark; }
  bool consumed(int) const { return false; }  // no rules run here
};

// What a character is to the one pass over a plain task: ignored characters read as blanks, a
// character the rules look for hands the task to the general table.
enum class PlainCell : unsigned char { Blank, Digit, Point, Operator, Rule, Other };
constexpr std::array<PlainCell, 256> kPlainCells = [] {
  std::array<PlainCell, 256> a{};
  for (std::size_t c = 0; c < a.size(); ++c) {
    PlainCell cell = PlainCell::Other;
    if (kRuleSymbols[c]) {
      cell = PlainCell::Rule;
    } else if (kOperatorChars[c]) {
      cell = PlainCell::Operator;
    } else if (c >= '0' && c <= '9') {
      cell = PlainCell::Digit;
    } else if (c == '.') {
      cell = PlainCell::Point;
    } else if (kIgnored[c]) {
      cell = PlainCell::Blank;
    }
    a[c] = cell;
  }
  return a;
}();

PlainCell plain_cell(char c) {
  return kPlainCells[static_cast<unsigned char>(c)];
}

// The commonest task, decided in one pass without tables: each segment holds one short number
// (at most kFastDigits significant digits and kFastExponent fraction digits, digits and one
// point together) and ends in one of the four operators, up to a segment that ends in "=";
// behind that only blanks, ignored characters and "=" (the step text of a bracket ends in "="
// twice). Blanks and ignored characters may stand around each number. There the passes fold the
// values as the usual order of operations does, products and quotients left to right first, then
// sums and differences left to right; the same operations are done here in the same order with
// every operand in the same place. False, with nothing decided, for every other shape, and where
// a value beyond the number type comes up (a division by zero among them): the passes raise what
// they raise where they raise it. An infinity or a NaN, once made, stays one to the end (no
// number read here divides it back to a finite value), so one look at the result finds them all.
template <class T>
bool evaluate_common(std::string_view task, T& result) {
  const char* p = task.data();
  const char* const end = p + task.size();
  T sum = 0;
  T term = 0;
  char sum_op = '\0';   // between the sum so far and the term being multiplied out
  char pending = '\0';  // the operator behind the term, before the next number
  const auto sum_with_term = [&] {
    return sum_op == '\0' ? term : sum_op == '+' ? term + sum : sum - term;
  };
  for (;;) {
    while (p < end && plain_cell(*p) == PlainCell::Blank) ++p;
    unsigned long long mantissa = 0;
    int significant = 0;
    const auto digits = [&] {
      const char* const from = p;
      p = read_digit_run(p, end, mantissa, significant);
      return p - from;
    };
    long read = digits();
    long fraction = 0;
    if (p < end && *p == '.') {
      ++p;
      fraction = digits();
      read += fraction;
    }
    if (read == 0 || significant > kFastDigits<T> || fraction > kFastExponent<T>) return false;
    while (p < end && plain_cell(*p) == PlainCell::Blank) ++p;
    if (p == end) return false;
    const char op = *p++;
    if (op != '+' && op != '-' && op != '*' && op != '/' && op != '=') return false;
    const T value = short_number_value<T>(mantissa, fraction);
    if (pending == '\0') {
      term = value;
    } else if (pending == '*') {
      term = value * term;
    } else if (pending == '/') {
      term = term / value;
    } else {
      sum = sum_with_term();
      sum_op = pending;
      term = value;
    }
    if (op == '=') break;
    pending = op;
  }
  for (; p < end; ++p) {
    if (*p != '=' && plain_cell(*p) != PlainCell::Blank) return false;
  }
  result = sum_with_term();
  return std::isfinite(result);
}

// A task of plain numbers and the four operators (the common case), in one pass: the segments
// are cut and their numbers read as the characters come, as read_value_ignoring reads each
// segment's raw text; a number beyond the short path is read by it after the pass. False, with
// nothing computed, when the task holds a rule symbol or more than kMax operators.
template <class T>
bool evaluate_plain(std::string_view task, T& result) {
  using Plain = PlainSegments<T>;
  Plain s;
  s.values[0] = {};
  s.ops[0] = '\0';
  // The segments whose number the short path does not reach: read in order after the pass, so
  // that an overflow is raised where the general table raises it.
  struct Deferred {
    int k;
    std::size_t from, length;
  };
  std::array<Deferred, Plain::kMax> deferred;
  int deferred_count = 0;
  int k = 0;
  std::size_t from = 0;
  PlainNumber<T> number;
  for (std::size_t i = 0; i < task.size(); ++i) {
    const char c = task[i];
    switch (plain_cell(c)) {
      case PlainCell::Blank:
        continue;
      case PlainCell::Digit: {
        // A run of digits without going round the cases again.
        const char* const cells = task.data();
        i = static_cast<std::size_t>(number.digits(cells + i, cells + task.size()) - cells) - 1;
        continue;
      }
      case PlainCell::Point:
        number.point();
        continue;
      case PlainCell::Other:
        number.stop();
        continue;
      case PlainCell::Rule:
        return false;
      case PlainCell::Operator:
        break;
    }
    if (++k > Plain::kMax) return false;
    // A segment's sign can only be its last character, the operator: no number is negated here.
    if (!number.value(false, s.values[static_cast<std::size_t>(k)])) {
      deferred[static_cast<std::size_t>(deferred_count++)] = {k, from, i + 1 - from};
    }
    s.ops[static_cast<std::size_t>(k)] = c;
    from = i + 1;
    number = PlainNumber<T>();
  }
  const int n = k;
  s.n = n;
  for (int d = 0; d < deferred_count; ++d) {
    const Deferred& seg = deferred[static_cast<std::size_t>(d)];
    s.values[static_cast<std::size_t>(seg.k)] =
        read_value_ignoring<T>(task.substr(seg.from, seg.length), kIgnored);
  }
  for (int j = n + 1; j <= n + 2; ++j) {
    s.values[static_cast<std::size_t>(j)] = {};
    s.ops[static_cast<std::size_t>(j)] = '\0';
  }
  for (k = 0; k <= n; ++k) {
    negative_mark(s, k);
    unary_minus(s, k);
  }
  product_pass<T>(s);
  sum_pass<T>(s);
  result = pick_result<T>(s);
  return true;
}

}  // namespace

void clean_in_place(Text& text, std::size_t from, std::size_t count) {
  const std::size_t end =
      count < text.size() - std::min(from, text.size()) ? from + count : text.size();
  char* const cells = text.data();
  for (std::size_t i = from; i < end; ++i) {
    const char c = cells[i];
    cells[i] = kAccepted[static_cast<unsigned char>(c)] ? c : ' ';
  }
}

Text clean_text(std::string_view task) {
  Text out(task);
  clean_in_place(out);
  return out;
}

template <class T>
T evaluate(std::string_view task, CalcState<T>& state, CalcHost& host) {
  T plain_result;
  if (evaluate_common<T>(task, plain_result)) return plain_result;
  if (evaluate_plain<T>(task, plain_result)) return plain_result;
  // The plain pass gave the task up: it holds a rule symbol or more operators than it takes.
  return evaluate_by_table(task, state, host);
}

template <class T>
T evaluate_by_table(std::string_view task, CalcState<T>& state, CalcHost& host) {
  // The operator characters counted and the rule symbols looked for in one pass.
  int n = 0;
  bool rules = false;
  for (char c : task) {
    const auto u = static_cast<unsigned char>(c);
    n += kOperatorChars[u] ? 1 : 0;
    rules |= kRuleSymbols[u];
  }
  Segments<T> s(n);
  std::size_t from = 0;
  int k = 0;
  for (std::size_t i = 0; i < task.size(); ++i) {
    if (!is_operator_char(task[i])) continue;
    ++k;
    s.raw(k).assign(task.substr(from, i + 1 - from));
    if (rules) {
      s.clean(k) = s.raw(k);
      clean_in_place(s.clean(k));
    }
    from = i + 1;
  }
  for (k = 0; k <= n; ++k)
    s.number(k) = rules ? read_value<T>(s.clean(k)) : read_value_ignoring<T>(s.raw(k), kIgnored);
  for (k = 0; k <= n; ++k) {
    if (negative_mark(s, k)) s.flip_sign(k + 1);
    if (rules) apply_special_rules<T>(s, k, state, host);
    if (unary_minus(s, k)) s.flip_sign(k + 1);
  }
  // The last segment may have left its operation to the empty segment behind it («2^=»).
  if (!s.carried(n + 1).empty()) apply_special_rules<T>(s, n + 1, state, host);
  product_pass<T>(s);
  sum_pass<T>(s);
  return pick_result<T>(s);
}

template double evaluate<double>(std::string_view, CalcState<double>&, CalcHost&);
template float evaluate<float>(std::string_view, CalcState<float>&, CalcHost&);
template double evaluate_by_table<double>(std::string_view, CalcState<double>&, CalcHost&);
template float evaluate_by_table<float>(std::string_view, CalcState<float>&, CalcHost&);

}  // namespace weza::engine
