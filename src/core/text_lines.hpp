// A text file's lines: split at "\n", a "\r" before it dropped, no empty line after a final line
// end. The help and example sources are read this way by their builder and by the tests that
// hold the built files against them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weza {

inline std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
    std::string_view line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    from = end + 1;
  }
  return lines;
}

}  // namespace weza
