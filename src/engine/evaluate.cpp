// Evaluation of one task text (see evaluate.hpp).
#include "engine/evaluate.hpp"

#include <array>

#include "engine/number_type.hpp"
#include "engine/read_number.hpp"
#include "engine/segments.hpp"
#include "engine/special_operators.hpp"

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

template <class T>
void product_pass(Segments<T>& s) {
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

template <class T>
void sum_pass(Segments<T>& s) {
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
template <class T>
T pick_result(Segments<T>& s) {
  T result = 0;
  for (int k = 0; k <= s.n; ++k) {
    if (s.v(k) != 0) {
      result = s.v(k);
      ++k;
    }
  }
  return result;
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
  int n = 0;
  for (char c : task) n += is_operator_char(c) ? 1 : 0;
  // A task of plain numbers and the four operators (the common case) needs neither the rules
  // nor the cleaned segment texts; its numbers are read from the raw texts as cleaned.
  const bool rules = holds_rule_symbol(task);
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
  product_pass(s);
  sum_pass(s);
  return pick_result(s);
}

template double evaluate<double>(std::string_view, CalcState<double>&, CalcHost&);
template float evaluate<float>(std::string_view, CalcState<float>&, CalcHost&);

}  // namespace weza::engine
