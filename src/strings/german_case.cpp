// Case conversion over the letters and the three umlaut pairs of code page 437.
#include "strings/german_case.hpp"

namespace weza::strings {

namespace {
// The umlaut pairs: small letter, capital.
constexpr unsigned char kUmlauts[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}};
}  // namespace

char to_upper(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  for (const auto& pair : kUmlauts)
    if (b == pair[0]) return static_cast<char>(pair[1]);
  return c;
}

char to_lower(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  for (const auto& pair : kUmlauts)
    if (b == pair[1]) return static_cast<char>(pair[0]);
  return c;
}

Text to_upper(std::string_view text) {
  Text out(text);
  for (char& c : out) c = to_upper(c);
  return out;
}

Text to_lower(std::string_view text) {
  Text out(text);
  for (char& c : out) c = to_lower(c);
  return out;
}

}  // namespace weza::strings
