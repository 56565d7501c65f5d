// Small helpers of the decoder tests: the events a decoder holds, key events from key texts
// (typed or pasted), and bytes written readably for failure messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "terminal/input_decoder.hpp"

namespace weza::test {

inline std::vector<terminal::InputEvent> drain(terminal::InputDecoder& d) {
  std::vector<terminal::InputEvent> out;
  while (d.has_event()) out.push_back(d.next_event());
  return out;
}

inline std::vector<terminal::InputEvent> keys(const std::vector<std::string>& ks) {
  std::vector<terminal::InputEvent> out;
  for (const auto& k : ks) out.push_back(terminal::KeyEvent{k});
  return out;
}

// The keys of a paste, as the decoder marks them.
inline std::vector<terminal::InputEvent> pasted(const std::vector<std::string>& ks) {
  std::vector<terminal::InputEvent> out;
  for (const auto& k : ks) out.push_back(terminal::KeyEvent{k, platform::KeyOrigin::Pasted});
  return out;
}

// Esc as "\e", other control and non-ASCII bytes as "\x" and their decimal value.
inline std::string printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b)
      out += "\\e";
    else if (c < 0x20 || c >= 0x7f)
      out += "\\x" + std::to_string(c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace weza::test
