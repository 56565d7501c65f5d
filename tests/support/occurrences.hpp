// How often a byte sequence stands in a terminal's output (overlapping ones counted).
#pragma once

#include <cstddef>
#include <string_view>

namespace weza::test {

inline std::size_t occurrences(std::string_view bytes, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(part); at != std::string_view::npos;
       at = bytes.find(part, at + 1))
    ++n;
  return n;
}

}  // namespace weza::test
