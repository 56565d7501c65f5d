// The segment rules of the one-character operators and functions (pi, percent, square, roots,
// power, trigonometry, compound interest, previous / n-th / summed / stored results,
// placeholders), run for one segment between the two minus rules.
#pragma once

#include "engine/calc_state.hpp"
#include "engine/host.hpp"
#include "engine/segments.hpp"

namespace weza::engine {

template <class T>
void apply_special_rules(Segments<T>& seg, int k, CalcState<T>& state, CalcHost& host);

// Every character one of the rules below looks for in a segment's raw text. A segment without
// any of them (a plain number, the common case) is left as it is by every rule, unless the
// segment behind it holds a percent sign; it needs no copy and no searches.
inline constexpr std::array<bool, 256> kRuleSymbols = [] {
  std::array<bool, 256> a{};
  for (char c : {sym::kTangent, sym::kCosine, sym::kSine, sym::kNthResult, sym::kRoot, '@',
                 sym::kSumOfResults, '{', sym::kPi, '!', '?', sym::kRecall, sym::kPercent, '^',
                 sym::kSquare, sym::kNthRoot}) {
    a[static_cast<unsigned char>(c)] = true;
  }
  return a;
}();

// Whether a text holds any character these rules look for; where a task holds none, every rule
// leaves every segment of it as it is (and the segments' cleaned texts are not needed).
bool holds_rule_symbol(std::string_view text);

// The sum of the results delivered since the previous sum (or since the pass began).
template <class T>
T sum_of_results(CalcState<T>& state);

}  // namespace weza::engine
