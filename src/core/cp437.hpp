// Code page 437: the one character set inside the program.
//
// Program texts are std::string holding CP437 bytes. Source literals stay readable UTF-8 and are
// converted at compile time with the _cp437 suffix, which refuses (fails to compile) a character
// that code page 437 lacks. Conversion to and from UTF-8 happens only at the program's edges.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace weza::cp437 {

// Unicode code point shown for each byte. 0x00 shows as a blank, 0x01..0x1F and 0x7F as their
// classic glyphs, so no byte of a sheet is ever a control character on the terminal.
inline constexpr std::array<char32_t, 256> kGlyph = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x20,   0x21,   0x22,   0x23,   0x24,   0x25,   0x26,   0x27,    // 20
    0x28,   0x29,   0x2A,   0x2B,   0x2C,   0x2D,   0x2E,   0x2F,    // 28
    0x30,   0x31,   0x32,   0x33,   0x34,   0x35,   0x36,   0x37,    // 30
    0x38,   0x39,   0x3A,   0x3B,   0x3C,   0x3D,   0x3E,   0x3F,    // 38
    0x40,   0x41,   0x42,   0x43,   0x44,   0x45,   0x46,   0x47,    // 40
    0x48,   0x49,   0x4A,   0x4B,   0x4C,   0x4D,   0x4E,   0x4F,    // 48
    0x50,   0x51,   0x52,   0x53,   0x54,   0x55,   0x56,   0x57,    // 50
    0x58,   0x59,   0x5A,   0x5B,   0x5C,   0x5D,   0x5E,   0x5F,    // 58
    0x60,   0x61,   0x62,   0x63,   0x64,   0x65,   0x66,   0x67,    // 60
    0x68,   0x69,   0x6A,   0x6B,   0x6C,   0x6D,   0x6E,   0x6F,    // 68
    0x70,   0x71,   0x72,   0x73,   0x74,   0x75,   0x76,   0x77,    // 70
    0x78,   0x79,   0x7A,   0x7B,   0x7C,   0x7D,   0x7E,   0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The byte for a code point. ASCII (including control characters) maps to itself, every other
// code point to the byte whose glyph it is; a few look-alikes are accepted too (β for ß).
constexpr std::optional<std::uint8_t> from_code_point(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  if (cp == 0x03B2) return 0xE1;  // Greek beta, often typed for the sharp s glyph
  for (int b = 0; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    if (kGlyph[b] == cp) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns nullopt for malformed input (i advanced
// by one byte then).
constexpr std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  if (i + extra >= s.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;  // overlong form, surrogate or beyond Unicode
  }
  i += extra + 1;
  return cp;
}

template <std::size_t N>
struct Utf8Literal {
  char data[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t k = 0; k < N; ++k) data[k] = s[k];
  }
};

// A compile-time CP437 text; converts to std::string_view and std::string.
template <std::size_t N>
struct Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr operator std::string_view() const { return {bytes.data(), size}; }
  operator std::string() const { return std::string(bytes.data(), size); }
  std::string str() const { return std::string(bytes.data(), size); }
};

void not_in_code_page_437();  // not constexpr: calling it in a consteval context is a compile error

template <Utf8Literal S>
consteval auto make_literal() {
  Literal<sizeof(S.data)> out{};
  std::string_view in(S.data, sizeof(S.data) - 1);
  std::size_t i = 0;
  while (i < in.size()) {
    auto cp = decode_utf8(in, i);
    if (!cp) not_in_code_page_437();
    auto b = from_code_point(*cp);
    if (!b) not_in_code_page_437();
    out.bytes[out.size++] = static_cast<char>(*b);
  }
  return out;
}

// Runtime conversions for the edges (terminal, file names, command-line output).
std::string to_utf8(std::string_view cp437_text);
void append_utf8(std::string& out, std::uint8_t byte);
// Converts UTF-8 to CP437; characters without a CP437 form become '?' and set *lossy.
std::string from_utf8(std::string_view utf8, bool* lossy = nullptr);

}  // namespace weza::cp437

namespace weza::cp437 {
// Each literal's bytes live in static storage, so a view of them never dangles.
template <Utf8Literal S>
inline constexpr auto kLiteralStorage = make_literal<S>();

// What _cp437 yields: a view of static bytes that also converts to std::string.
struct View {
  std::string_view text;
  constexpr operator std::string_view() const { return text; }
  operator std::string() const { return std::string(text); }
  std::string str() const { return std::string(text); }
  constexpr std::size_t size() const { return text.size(); }
  friend std::string operator+(const View& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const std::string& a, const View& b) { return a + b.str(); }
  friend bool operator==(const View& a, std::string_view b) { return a.text == b; }
};
}  // namespace weza::cp437

namespace weza::literals {
template <weza::cp437::Utf8Literal S>
consteval weza::cp437::View operator""_cp437() {
  return weza::cp437::View{std::string_view(weza::cp437::kLiteralStorage<S>)};
}
}  // namespace weza::literals
