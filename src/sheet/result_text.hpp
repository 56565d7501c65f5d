// Where a result goes in the result text: nine cells from two behind its "=" on are blanked and
// the result written over them, as far as the text reaches; the text grows to hold the cell just
// behind the "=". The editor and wezcalc write every result the engine reports through this.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/text.hpp"

namespace weza::sheet {

inline void write_result(Text& result, int equals_position, std::string_view result_text) {
  const auto at = static_cast<std::size_t>(equals_position + 1);  // position "=" + 2
  if (result.size() < at + 1) result.resize(at + 1, ' ');
  const std::size_t room = result.size() - at;
  std::memset(result.data() + at, ' ', std::min<std::size_t>(9, room));
  std::memcpy(result.data() + at, result_text.data(), std::min(result_text.size(), room));
}

}  // namespace weza::sheet
