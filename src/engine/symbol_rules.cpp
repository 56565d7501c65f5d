// The segment rules of the special operators (see symbol_rules.hpp).
//
// The rules see segment k's raw text, its cleaned text and the values. The first rules (a function
// sign before a negative argument, the root of an n-th or of the previous result, the sum of
// results) and the negative percent test the raw text as it stood when the segment's rules began
// (held); the others test it as the earlier rules left it (has). "The number after a symbol" is
// read from the raw text behind the position the symbol had when the rules began, even where a
// rule has rewritten the text since.
//
// The stretch behind a "^" or "∩", up to the next "^", "∩" or "²" or to the segment's operator, is
// the exponent or degree of that power or root: the symbols in it give the exponent its value
// («2^π», «3^!») and are not the segment's own, so the rules of the segment's value look for
// their symbols outside these stretches (shows).
//
// A segment whose last operand a sign cut off («2^-3», «α-5.7», «1000{-10}1») leaves the operation
// to the next segment (CarriedStep), which applies it to its own value once its symbols have
// given it, before its powers and squares: «2^-3^2» is (2^-3)^2 and «α(0-1)²» the square of the
// sine.
#include "engine/symbol_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/evaluate.hpp"
#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine/read_number.hpp"

namespace weza::engine {

namespace {

// Numbers read behind or in front of a symbol feed a computation directly; they are read and
// computed in double, so the single-precision edition rounds only the value it stores.
using Wide = double;
using Step = CarriedStep;

// Powers keep the sign of their base as ordinary arithmetic does: (-2)^3 is -8, (-2)^2 is 4. A
// negative base with an exponent that is not whole has no real power and is an illegal function
// call; a zero base with a negative exponent is a division by zero, not an overflow.
Wide power(Wide base, Wide exponent) {
  if (base == 0 && exponent < 0) throw_fault(err::kDivisionByZero);
  if (base < 0 && exponent != std::trunc(exponent)) throw_fault(err::kIllegalFunctionCall);
  return checked<Wide>(std::pow(base, exponent));
}

bool is_odd_whole(Wide x) {
  return x == std::trunc(x) && std::fmod(x, 2) != 0;
}

// The n-th root is the power 1/n. A negative number has a real root only of an odd whole degree,
// the negative root of its magnitude («-8∩3» is -2, exactly the negative of «8∩3»); of an even or
// a non-whole degree it has none (error 5). A negative degree is the reciprocal root («8∩-3» is
// .5); a degree of 0 divides by zero.
Wide root(Wide radicand, Wide degree) {
  if (degree == 0) throw_fault(err::kDivisionByZero);
  if (radicand < 0) {
    if (!is_odd_whole(degree)) throw_fault(err::kIllegalFunctionCall);
    return -power(-radicand, 1 / degree);
  }
  return power(radicand, 1 / degree);
}

// A root of zero is refused as a root of nothing is: the message names both.
Wide square_root(Wide x, CalcHost& host) {
  if (x == 0) {
    host.bell();
    throw_fault(err::kRootOfNothing);
  }
  if (x < 0) throw_fault(err::kIllegalFunctionCall);
  return std::sqrt(x);
}

Wide apply_function(char function, Wide x) {
  if (function == sym::kSine) return std::sin(x);
  if (function == sym::kCosine) return std::cos(x);
  return std::tan(x);
}

bool is_function(char c) {
  return c == sym::kSine || c == sym::kCosine || c == sym::kTangent;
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

// A text made one blank, as a segment's text is when its rule has used it up. (Assigned by count:
// assigning the literal draws a false overlap warning from GCC 12 at -O3.)
void blank(Text& t) {
  t.assign(1, ' ');
}

Text last_char(const Text& t) {
  return t.empty() ? Text() : Text(1, t.back());
}

// The powers, roots and squares, which apply to the value so far in the order they stand.
constexpr char kChainSymbolChars[] = {'^', sym::kNthRoot, sym::kSquare};
constexpr std::string_view kChainSymbols(kChainSymbolChars, sizeof kChainSymbolChars);

// The first place (from 1) of c in t outside the exponents and degrees; 0 where c stands only in
// them or nowhere.
int find_outside_operands(std::string_view t, char c) {
  bool in_operand = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char x = t[i];
    if (x == '^' || x == sym::kNthRoot) {
      in_operand = true;
    } else if (x == sym::kSquare) {
      in_operand = false;
    } else if (x == c && !in_operand) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// The symbols whose rules give a segment (or an exponent) its value, in the order the rules run:
// the functions, and after the compound interest the constant, results, placeholders and stored
// results. Where several stand in one segment, the last rule's value stays.
constexpr std::array<char, 3> kFunctions = {sym::kSine, sym::kCosine, sym::kTangent};
constexpr std::array<char, 6> kValueSymbols = {sym::kPi,        '@',         '!', '?',
                                               sym::kNthResult, sym::kRecall};

// The value one of these symbols gives, from the numbers beside it as the view reads them.
template <class T, class View>
Operand<T> symbol_value(char c, View& view, CalcState<T>& st) {
  switch (c) {
    case sym::kSine:
    case sym::kCosine:
    case sym::kTangent:
      return {store<T>(apply_function(c, view.after(c).value)), true};
    case sym::kPi:
      return {kPi<T>, true};
    case '@':
      return result_entry(st, Wide(st.result_number) - 1);
    case '!':
      return {st.placeholder_bang, true};
    case '?':
      return {st.placeholder_query, true};
    case sym::kNthResult:
      return result_entry(st, view.before(c));
    default: {  // sym::kRecall
      const int i = list_index(view.before(c), 1, CalcState<T>::kMemorySlots);
      return read_value<T>(st.memory[static_cast<std::size_t>(i)]);
    }
  }
}

// An exponent or degree: the stretch of raw text behind its "^" or "∩", read as a segment is.
template <class T>
struct OperandView {
  std::string_view raw;
  Text clean;

  Operand<Wide> after(char c) const { return read_operand<T>(raw.substr(raw.find(c) + 1)); }
  Wide before(char c) const {
    return read_operand<T>(std::string_view(clean).substr(0, clean.find(c))).value;
  }
};

bool contains(std::string_view t, char c) {
  return t.find(c) != std::string_view::npos;
}

// Whether an exponent or degree holds anything that gives it a value: a digit or a symbol with a
// value. A function sign alone («2^α-1») waits for the value behind the sign.
bool gives_value(std::string_view operand) {
  for (char c : operand) {
    if (c >= '0' && c <= '9') return true;
    if (c == sym::kRoot ||
        std::find(kValueSymbols.begin(), kValueSymbols.end(), c) != kValueSymbols.end()) {
      return true;
    }
  }
  return false;
}

// The value of an exponent or degree: its number, or the value of the symbol in it, by the same
// rules as a segment's value («2^√4» is 4, «2^√@» the power of the previous result's root).
template <class T>
Operand<Wide> exponent_value(std::string_view raw, CalcState<T>& st, CalcHost& host) {
  OperandView<T> view{raw, clean_text(raw)};
  Operand<Wide> x = read_operand<T>(view.clean);
  const auto take = [&x](Operand<T> y) { x = {y.value, y.held}; };
  for (char f : kFunctions)
    if (contains(raw, f)) take(symbol_value(f, view, st));
  for (char c : kValueSymbols)
    if (contains(raw, c)) take(symbol_value(c, view, st));
  if (contains(raw, sym::kRoot)) {
    // The root of a result, as a segment has the result written in for it: the previous result
    // where an @ stands, else the n-th where an ε does.
    Wide radicand = view.after(sym::kRoot).value;
    if (contains(raw, sym::kNthResult)) {
      const Wide n = read_operand<T>(mid(view.clean, instr(view.clean, sym::kRoot) + 1)).value;
      radicand = read_operand<T>(result_text_entry(st, n)).value;
    }
    if (contains(raw, '@')) {
      radicand = read_operand<T>(result_text_entry(st, Wide(st.result_number) - 1)).value;
    }
    x.set(store<T>(square_root(radicand, host)));
  }
  return x;
}

template <class T>
struct SegmentView {
  Segments<T>& s;
  int k;
  Text initial;           // the raw text when the rules of this segment began
  T initial_value;        // the segment's number then, with the sign the minus rules gave it
  bool negated;           // whether a minus rule gave it a sign: a symbol's value takes it too
  bool replaced = false;  // a rule has given the segment its value

  Text& raw() { return s.raw(k); }
  Text& clean() { return s.clean(k); }
  Operand<T>& here() { return s.number(k); }
  bool held(char c) const { return holds(initial, c); }
  bool held_outside(char c) const { return find_outside_operands(initial, c) != 0; }
  bool has(char c) { return holds(raw(), c); }
  bool shows(char c) { return find_outside_operands(raw(), c) != 0; }
  char op() { return raw().empty() ? '\0' : raw().back(); }

  // The number behind a symbol, from the raw text at the symbol's first position (outside the
  // exponents) in the initial raw text.
  Operand<Wide> after(char c) {
    int at = find_outside_operands(initial, c);
    if (at == 0) at = find_outside_operands(raw(), c);
    return read_operand<T>(mid(raw(), at + 1));
  }
  // The number in front of a symbol, from the start of the cleaned text up to the symbol's first
  // occurrence outside the exponents.
  Wide before(char c) {
    const int at = find_outside_operands(clean(), c);
    return read_operand<T>(at == 0 ? clean() : left(clean(), at - 1)).value;
  }
  // The number in front of a symbol as the base of a power or root or the capital of compound
  // interest: the segment's value, so that a negative bracket value, a previous or recalled
  // result or a placeholder keeps its sign and value. Where no rule has replaced the number read,
  // it is taken in double as read, with its sign.
  Wide operand_in_front(char c) {
    const T v = s.value(k);
    if (replaced || v != initial_value) return v;
    const int at = instr(clean(), c);
    const Wide read = read_operand<T>(at == 0 ? clean() : left(clean(), at - 1)).value;
    return v < 0 ? -read : read;
  }

  void give(Operand<T> x) {
    here() = x;
    replaced = true;
  }
  void give(T v) { give(Operand<T>{v, true}); }
  // A symbol's value takes the sign before its segment: «-π» is minus pi, «5*-α1» five times
  // minus the sine of 1.
  void give_symbol(Operand<T> x) {
    if (negated) x.value = -x.value;
    give(x);
  }
};

// The segment leaves its operation to the next one: the steps given, then whatever the segment
// before had left to this one. A "-" that cut the operand off is the sign of the next segment's
// value, as the unary minus would have made it (the mark's rule has already negated it); the
// segment itself then holds no number and no operator.
template <class T>
void leave_to_next(SegmentView<T>& sv, std::vector<Step> steps, bool negate_next) {
  Segments<T>& s = sv.s;
  const int k = sv.k;
  std::vector<Step>& own = s.carried(k);
  steps.insert(steps.end(), own.begin(), own.end());
  own.clear();
  if (negate_next) {
    s.number(k + 1).value = -s.number(k + 1).value;
    s.flip_sign(k + 1);
  }
  s.carried(k + 1) = std::move(steps);
  s.number(k).clear();
  s.consume(k);
  blank(sv.raw());
}

// A function sign followed directly by "-", or by the mark of a negative value written back from
// a bracket, takes the next segment's value as its argument («α-5.7» is the sine of -5.7). Several
// such signs apply from the innermost, the one nearest the value.
template <class T>
void leave_functions(SegmentView<T>& sv) {
  // From the end of the text, so that the innermost comes first; each sign at its first place.
  std::vector<Step> steps;
  const Text& text = sv.initial;
  for (std::size_t i = text.size(); i-- > 0;) {
    const char f = text[i];
    if (!is_function(f) || find_outside_operands(text, f) != static_cast<int>(i) + 1) continue;
    if (!sv.after(f).held) steps.push_back({Step::Kind::Function, f, 0, 0});
  }
  if (steps.empty()) return;
  const bool minus = sv.held('-');
  if (!minus && !sv.held(sym::kMark)) return;
  if (sv.negated) steps.push_back({Step::Kind::Negate, 0, 0, 0});
  leave_to_next(sv, std::move(steps), minus);
}

// Compound interest K{Z}J: K × (1 + Z/100)^J, K the number in front of "{", Z the stretch from
// "{" through "}", J the number behind "}". A rate or a number of years cut off by a sign
// («1000{-10}1», «100{5}(0-2)») is the value of the next segment: a negative rate is a loss, a
// negative number of years goes back in time. True where the interest was left to the next
// segment.
template <class T>
bool compound_interest(SegmentView<T>& sv) {
  const Wide capital = sv.operand_in_front('{');
  const int open = instr(sv.raw(), '{');
  const int close = instr(sv.raw(), '}');
  const char op = sv.op();
  const bool cut_off = op == '-' || op == sym::kMark;
  if (close == 0 && cut_off) {
    leave_to_next(sv, {{Step::Kind::Rate, 0, capital, 0}}, op == '-');
    blank(sv.clean());
    return true;
  }
  // The rate is the stretch from "{" through "}"; without a "}" behind the "{" that stretch
  // does not exist, which the text functions report as an illegal function call.
  if (close < open) throw_fault(err::kIllegalFunctionCall);
  const Wide rate = read_operand<T>(mid(sv.raw(), open + 1, close - open)).value;
  const Operand<Wide> years = read_operand<T>(mid(sv.raw(), close + 1));
  if (!years.held && cut_off) {
    leave_to_next(sv, {{Step::Kind::Years, 0, capital, 1 + rate / 100}}, op == '-');
    blank(sv.clean());
    return true;
  }
  sv.give(store<T>(checked<Wide>(capital * power(1 + rate / 100, years.value))));
  return false;
}

// The operation the segment before left to this one, on this segment's value; true where this
// segment leaves it on in its turn (an interest whose rate and years both follow a sign).
template <class T>
bool complete_carried(SegmentView<T>& sv) {
  std::vector<Step> steps = std::move(sv.s.carried(sv.k));
  sv.s.carried(sv.k).clear();
  if (steps.empty()) return false;
  Operand<T>& here = sv.here();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    switch (step.kind) {
      case Step::Kind::Function:
        // The argument's segment keeps whether it holds a number.
        here.value = store<T>(apply_function(step.function, here.value));
        break;
      case Step::Kind::Negate:
        here.value = -here.value;
        break;
      case Step::Kind::Power:
        here.set(store<T>(power(step.base, here.value)));
        break;
      case Step::Kind::Root:
        here.set(store<T>(root(step.base, here.value)));
        break;
      case Step::Kind::Years:
        here.set(store<T>(checked<Wide>(step.base * power(step.growth, here.value))));
        break;
      case Step::Kind::Rate: {
        const int close = instr(sv.raw(), '}');
        if (close == 0) throw_fault(err::kIllegalFunctionCall);
        const Wide growth = 1 + Wide(here.value) / 100;
        const Operand<Wide> years = read_operand<T>(mid(sv.raw(), close + 1));
        const char op = sv.op();
        if (!years.held && (op == '-' || op == sym::kMark)) {
          std::vector<Step> rest{{Step::Kind::Years, 0, step.base, growth}};
          rest.insert(rest.end(), steps.begin() + static_cast<std::ptrdiff_t>(i) + 1, steps.end());
          leave_to_next(sv, std::move(rest), op == '-');
          blank(sv.clean());
          return true;
        }
        here.set(store<T>(checked<Wide>(step.base * power(growth, years.value))));
        break;
      }
    }
  }
  sv.replaced = true;
  return false;
}

// Powers, squares and roots in the order they stand, each on the value so far: «2^3^2» is
// (2^3)^2 = 64 as a spreadsheet reads it, one convention with the unary minus («-2^2» is 4). The
// segment's own symbols have given the value first, so a root or a function before "^" is taken
// first («√4^2» is 4). An exponent cut off by a sign is the next segment's value («2^-3»), and
// what follows it there goes on from the power («2^-3^2» is (2^-3)^2). Behind the mark of a
// bracket's negative value a power takes that value as its exponent, even past digits that stand
// between them («2^3(0-1)» is 2^-1), as it always has.
template <class T>
void power_chain(SegmentView<T>& sv, CalcState<T>& st, CalcHost& host) {
  const Text text = sv.raw();
  const std::size_t first = text.find_first_of(kChainSymbols);
  if (first == Text::npos) return;
  const char op = text.back();
  const std::size_t end = is_operator_char(op) ? text.size() - 1 : text.size();
  Operand<T>& here = sv.here();
  for (std::size_t at = first; at < end;) {
    const char symbol = text[at];
    std::size_t next = text.find_first_of(kChainSymbols, at + 1);
    if (next == Text::npos || next > end) next = end;
    if (symbol == sym::kSquare) {
      // x² is x·x: a negative value squared is positive, and a segment without a number stays so.
      here.value = store<T>(Wide(here.value) * here.value);
      sv.replaced = true;
      at = next;
      continue;
    }
    const bool is_power = symbol == '^';
    const std::string_view operand(text.data() + at + 1, next - at - 1);
    const bool empty = !gives_value(operand);
    if (next != end && is_power && empty) {
      // A "^" with nothing behind it before the next power or square is passed over: «2^^3» is 2^3.
      at = next;
      continue;
    }
    const Wide base = sv.operand_in_front(symbol);
    // The last power without an exponent of its own takes the next segment's value as it, as it
    // always has, whatever operator ends the segment: negated, unless that operator is the mark,
    // whose rule has negated the value already. The last root without a degree does so only
    // behind a sign; elsewhere its degree is 0.
    const bool left_on =
        is_power ? empty || op == sym::kMark : empty && (op == '-' || op == sym::kMark);
    if (next == end && left_on) {
      std::vector<Step> steps;
      if (empty) {
        for (std::size_t i = operand.size(); i-- > 0;) {
          if (is_function(operand[i])) steps.push_back({Step::Kind::Function, operand[i], 0, 0});
        }
      }
      steps.push_back({is_power ? Step::Kind::Power : Step::Kind::Root, 0, base, 0});
      leave_to_next(sv, std::move(steps), is_power ? op != sym::kMark : op == '-');
      blank(sv.clean());
      return;
    }
    const Wide x = exponent_value<T>(operand, st, host).value;
    here.set(store<T>(is_power ? power(base, x) : root(base, x)));
    sv.replaced = true;
    at = next;
  }
}

// What a percentage is taken of, by the operator in front of it (that of segment j, looking
// through a sign written as the mark): after "+" and "-" the value before, so that a percentage
// is added or taken off as pocket calculators do it («8 + 10.1% =» is 8.808, «10 - 5% =» 9.5);
// after "*" and "/" and at the start of a task 1, the percentage being the number it stands for
// («200 * 5% =» is 10, not 2000 as it once was: ten is five percent of two hundred; «200 / 5% =»
// is 4000, «50% =» .5).
template <class T>
Wide percent_base(Segments<T>& s, int j) {
  while (j > 0 && s.op(j) == sym::kMark && !s.number(j).held) --j;
  if (j > 0 && (s.op(j) == '+' || s.op(j) == '-')) return s.value(j);
  return 1;
}

// What a root of a result keeps of its segment's text when the result is written in: the
// powers and squares behind the root and the segment's operator.
Text behind_the_root(const Text& raw) {
  const auto root_at = static_cast<std::size_t>(find_outside_operands(raw, sym::kRoot));
  const std::size_t chain = raw.find_first_of(kChainSymbols, root_at);
  return chain == Text::npos ? last_char(raw) : raw.substr(chain);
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
  if (!next_held_percent && !holds_rule_symbol(s.raw(k)) && s.carried(k).empty()) return;
  SegmentView<T> sv{s, k, s.raw(k), s.value(k), s.negated(k)};
  Operand<T>& here = s.number(k);

  leave_functions(sv);

  if (sv.held_outside(sym::kNthResult) && sv.held_outside(sym::kRoot)) {
    const Text& c = sv.clean();
    const Wide n = read_operand<T>(mid(c, find_outside_operands(c, sym::kRoot) + 1)).value;
    sv.raw() = Text(1, sym::kRoot) + result_text_entry(st, n) + behind_the_root(sv.raw());
  }
  if (sv.held_outside('@') && sv.held_outside(sym::kRoot)) {
    sv.raw() = Text(1, sym::kRoot) + result_text_entry(st, Wide(st.result_number) - 1) +
               behind_the_root(sv.raw());
  }
  if (sv.held(sym::kSumOfResults)) sv.give_symbol({sum_of_results(st), true});

  for (char f : kFunctions)
    if (sv.shows(f)) sv.give_symbol(symbol_value(f, sv, st));
  if (sv.has('{') && compound_interest(sv)) return;
  for (char c : kValueSymbols)
    if (sv.shows(c)) sv.give_symbol(symbol_value(c, sv, st));
  // The root gives its value before the percent rules look for one: «√4 - 50% =» is 1.
  if (sv.shows(sym::kRoot)) {
    sv.give_symbol({store<T>(square_root(sv.after(sym::kRoot).value, host)), true});
  }

  if (sv.has(sym::kPercent)) sv.give(store<T>(percent_base(s, k - 1) * here.value / 100));
  if (next_held_percent && sv.held('-') && !here.held) {
    sv.give(store<T>(-(s.value(k + 1) * percent_base(s, k - 1)) / 100));
    s.number(k + 1).clear();
    sv.raw() = plain_number_text(here.value) + last_char(s.raw(k + 1));
    s.raw(k + 1) = plain_number_text(s.value(k + 2));
  }

  if (complete_carried(sv)) return;
  power_chain(sv, st, host);
}

template void apply_special_rules<double>(Segments<double>&, int, CalcState<double>&, CalcHost&);
template void apply_special_rules<float>(Segments<float>&, int, CalcState<float>&, CalcHost&);
template double sum_of_results<double>(CalcState<double>&);
template float sum_of_results<float>(CalcState<float>&);

}  // namespace weza::engine
