// What distinguishes the two programs built from one source: the engine's number type and the
// banner of the welcome screen.
#pragma once

#include <string_view>

#include "engine/calculator.hpp"

namespace weza::editor {

struct Edition {
  std::string_view program_name;  // "weza" / "wez"
  std::string_view banner;        // 16 characters, doubled and scrolled on the welcome screen
  engine::Precision precision;
  int digits;  // significant digits of the number text
};

inline constexpr Edition kWeza{"weza", "  W E Z A       ", engine::Precision::Double, 16};
inline constexpr Edition kWez{"wez", "  W E Z         ", engine::Precision::Single, 7};

}  // namespace weza::editor
