// Turning one task text (a whole task, or a bracket's contents followed by "=") into a number:
// segments cut at the operator characters, numbers read, the segment rules applied, products and
// quotients folded before sums and differences, the result picked. A segment without digits holds
// no number; a written zero is a number.
#pragma once

#include <string_view>

#include "core/text.hpp"
#include "engine/calc_state.hpp"
#include "engine/host.hpp"

namespace weza::engine {

// The task text with every character the engine does not know turned into a blank; brackets stay.
Text clean_text(std::string_view task);
// The same on the text itself, or on count characters of it from index from on.
void clean_in_place(Text& text, std::size_t from = 0, std::size_t count = Text::npos);

template <class T>
T evaluate(std::string_view task, CalcState<T>& state, CalcHost& host);
// The same through the general table of segments alone. evaluate takes a shortcut for tasks of
// plain numbers and the four operators, which must always agree with this bit for bit, error
// for error.
template <class T>
T evaluate_by_table(std::string_view task, CalcState<T>& state, CalcHost& host);

}  // namespace weza::engine
