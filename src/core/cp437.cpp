// Runtime CP437 <-> UTF-8 conversion for the program's edges.
#include "core/cp437.hpp"

namespace weza::cp437 {

// Turns each byte into the UTF-8 form of its kGlyph entry, and UTF-8 back into bytes through a
// table built from kGlyph on first use. No kGlyph entry exceeds 0xFFFF, so three bytes are the
// longest form written: 0x2502 becomes E2 94 82.
void append_utf8(std::string& out, std::uint8_t byte) {
  const char32_t cp = kGlyph[byte];
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string to_utf8(std::string_view cp437_text) {
  std::string out;
  out.reserve(cp437_text.size());
  for (char c : cp437_text) append_utf8(out, static_cast<std::uint8_t>(c));
  return out;
}

namespace {
// Reverse table: code point -> byte, for the non-ASCII glyphs. Worked out by the compiler, it is
// read-only data of the program, not 20 KiB that every start of a program maps zeroed beside its
// data and a first use fills.
struct Reverse {
  std::array<std::int16_t, 0x2600 + 0x100> low{};  // code points below 0x2700
  constexpr Reverse() {
    low.fill(-1);
    for (int b = 0; b < 256; ++b) {
      if (b >= 0x20 && b < 0x7F) continue;
      const char32_t cp = kGlyph[b];
      if (cp >= 0x80 && cp < low.size()) low[cp] = static_cast<std::int16_t>(b);
    }
    low[0x03B2] = 0xE1;
  }
};
constexpr Reverse kReverse;
const Reverse& reverse() {
  return kReverse;
}
}  // namespace

std::string from_utf8(std::string_view utf8, bool* lossy) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto cp = decode_utf8(utf8, i);
    int b = -1;
    if (cp && *cp < 0x80)
      b = static_cast<int>(*cp);
    else if (cp && *cp < reverse().low.size())
      b = reverse().low[*cp];
    // A malformed sequence and a character without a byte both arrive here as -1. lossy is set but
    // never cleared, so the caller must start it at false.
    if (b < 0) {
      if (lossy) *lossy = true;
      b = '?';
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace weza::cp437
