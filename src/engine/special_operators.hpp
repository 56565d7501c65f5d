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

// Whether a text holds any character these rules look for; where a task holds none, every rule
// leaves every segment of it as it is (and the segments' cleaned texts are not needed).
bool holds_rule_symbol(std::string_view text);

// The sum of the results delivered since the previous sum (or since the pass began).
template <class T>
T sum_of_results(CalcState<T>& state);

}  // namespace weza::engine
