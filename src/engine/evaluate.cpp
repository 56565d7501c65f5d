// Evaluation of one task text (see evaluate.hpp).
#include "engine/evaluate.hpp"

#include <array>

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

// A value carried over a segment whose value is 0, with the segment it came from.
template <class T>
struct PendingValue {
  T value = 0;
  int source = 0;
};

template <class T, class S>
void product_pass(S& s) {
  PendingValue<T> product, quotient;
  for (int k = 0; k <= s.n; ++k) {
    if (product.value != 0) {
      s.v(k + 1) = checked<T>(s.v(k + 1) * product.value);
      product.value = 0;
      s.v(product.source) = 0;
    }
    if (s.op(k) == '*' && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(s.v(k + 1) * s.v(k));
      s.v(k) = 0;
    }
    if (s.op(k) == '*' && s.v(k + 1) == 0) product = {s.v(k), k};
    if (quotient.value != 0) {
      if (s.v(k + 1) == 0) raise(err::kDivisionByZero);
      s.v(k + 1) = checked<T>(quotient.value / s.v(k + 1));
      quotient.value = 0;
      s.v(quotient.source) = 0;
    }
    if (s.op(k) == '/' && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(s.v(k) / s.v(k + 1));
      s.v(k) = 0;
    }
    if (s.op(k) == '/' && s.v(k + 1) == 0) quotient = {s.v(k), k};
  }
}

template <class T, class S>
void sum_pass(S& s) {
  PendingValue<T> sum, difference;
  for (int k = 0; k <= s.n; ++k) {
    if (sum.value != 0 && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(s.v(k + 1) + sum.value);
      sum.value = 0;
      s.v(sum.source) = 0;
    }
    if (s.op(k) == '+' && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(s.v(k + 1) + s.v(k));
      s.v(k) = 0;
    }
    if (s.op(k) == '+' && s.v(k + 1) == 0) sum = {s.v(k), k};
    if (s.op(k) == '-' && s.v(k + 1) == 0) difference = {s.v(k), k};
    if (difference.value != 0 && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(difference.value - s.v(k + 1));
      difference.value = 0;
      s.v(difference.source) = 0;
    }
    if (s.op(k) == '-' && s.v(k + 1) != 0) {
      s.v(k + 1) = checked<T>(s.v(k) - s.v(k + 1));
      s.v(k) = 0;
    }
  }
}

// The last non-zero value, skipping the segment behind each one taken.
template <class T, class S>
T pick_result(S& s) {
  T result = 0;
  for (int k = 0; k <= s.n; ++k) {
    if (s.v(k) != 0) {
      result = s.v(k);
      ++k;
    }
  }
  return result;
}

// The values and operators of a task of plain numbers and the four operators, on the stack: the
// raw texts are needed only for their last character, since a segment ends at its first operator
// character. Up to kMax operators; a longer task takes the general table.
template <class T>
struct PlainSegments {
  static constexpr int kMax = 64;
  int n = 0;
  std::array<T, kMax + 3> values;
  std::array<char, kMax + 3> ops;

  T& v(int k) { return values[static_cast<std::size_t>(k)]; }
  char op(int k) const { return ops[static_cast<std::size_t>(k)]; }
};

template <class T>
T evaluate_plain(std::string_view task, int n) {
  PlainSegments<T> s;
  s.n = n;
  std::size_t from = 0;
  int k = 0;
  s.values[0] = 0;
  s.ops[0] = '\0';
  for (std::size_t i = 0; i < task.size(); ++i) {
    if (!is_operator_char(task[i])) continue;
    ++k;
    s.values[static_cast<std::size_t>(k)] =
        read_number_ignoring<T>(task.substr(from, i + 1 - from), kIgnored);
    s.ops[static_cast<std::size_t>(k)] = task[i];
    from = i + 1;
  }
  for (int j = n + 1; j <= n + 2; ++j) {
    s.values[static_cast<std::size_t>(j)] = 0;
    s.ops[static_cast<std::size_t>(j)] = '\0';
  }
  for (k = 0; k <= n; ++k) {
    const char op = s.op(k);
    if (op == sym::kMark) s.v(k + 1) = -s.v(k + 1);
    if (op == '-' && s.v(k) == 0) {
      s.v(k + 1) = -s.v(k + 1);
      s.ops[static_cast<std::size_t>(k)] = sym::kMark;
    }
  }
  product_pass<T>(s);
  sum_pass<T>(s);
  return pick_result<T>(s);
}

}  // namespace

void clean_in_place(Text& text) {
  for (char& c : text) {
    if (!kAccepted[static_cast<unsigned char>(c)]) c = ' ';
  }
}

Text clean_text(std::string_view task) {
  Text out(task);
  clean_in_place(out);
  return out;
}

template <class T>
T evaluate(std::string_view task, CalcState<T>& state, CalcHost& host) {
  // The operator characters counted and the rule symbols looked for in one pass.
  int n = 0;
  bool rules = false;
  for (char c : task) {
    const auto u = static_cast<unsigned char>(c);
    n += kOperatorChars[u] ? 1 : 0;
    rules |= kRuleSymbols[u];
  }
  // A task of plain numbers and the four operators (the common case) needs neither the rules
  // nor the cleaned segment texts; its numbers are read from the raw texts as cleaned.
  if (!rules && n <= PlainSegments<T>::kMax) return evaluate_plain<T>(task, n);
  Segments<T> s(n);
  std::size_t from = 0;
  int k = 0;
  for (std::size_t i = 0; i < task.size(); ++i) {
    if (!is_operator_char(task[i])) continue;
    ++k;
    s.r(k).assign(task.substr(from, i + 1 - from));
    if (rules) {
      s.c(k) = s.r(k);
      clean_in_place(s.c(k));
    }
    from = i + 1;
  }
  for (k = 0; k <= n; ++k)
    s.v(k) = rules ? read_number<T>(s.c(k)) : read_number_ignoring<T>(s.r(k), kIgnored);
  for (k = 0; k <= n; ++k) {
    if (holds(s.r(k), sym::kMark)) s.v(k + 1) = -s.v(k + 1);
    if (rules) apply_special_rules(s, k, state, host);
    if (holds(s.r(k), '-') && s.v(k) == 0) {
      s.v(k + 1) = -s.v(k + 1);
      s.r(k) = Text(1, sym::kMark);
    }
  }
  product_pass<T>(s);
  sum_pass<T>(s);
  return pick_result<T>(s);
}

template double evaluate<double>(std::string_view, CalcState<double>&, CalcHost&);
template float evaluate<float>(std::string_view, CalcState<float>&, CalcHost&);

}  // namespace weza::engine
