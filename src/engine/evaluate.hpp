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

}  // namespace weza::engine
