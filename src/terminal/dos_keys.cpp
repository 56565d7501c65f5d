// Scan codes of the PC keyboard for the keys the terminal decoder names.
#include "terminal/dos_keys.hpp"

#include <array>

#include "platform/keyboard.hpp"

namespace weza::terminal {

Modifiers Modifiers::from_parameter(int m) {
  Modifiers mods;
  if (m < 2) return mods;
  const int bits = m - 1;
  mods.shift = (bits & 1) != 0;
  mods.alt = (bits & 2) != 0;
  mods.ctrl = (bits & 4) != 0;
  return mods;
}

namespace {

struct Codes {
  int plain, shift, ctrl, alt;
};

// The editing keys give the same code with Shift; Ctrl and Alt codes are those of the enhanced
// keyboard's grey keys.
constexpr std::array<Codes, 22> kCodes = {{
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {73, 73, 132, 153},    // PageUp
    {81, 81, 118, 161},    // PageDown
    {82, 82, 146, 162},    // Insert
    {83, 83, 147, 163},    // Delete
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

// Scan codes of the letter keys on the German layout, indexed by letter.
constexpr std::array<int, 26> kLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 44, 21,  // n..z
};

}  // namespace

std::string dos_key(NamedKey k, Modifiers mods) {
  const Codes& c = kCodes[static_cast<std::size_t>(k)];
  const int scan = mods.alt ? c.alt : mods.ctrl ? c.ctrl : mods.shift ? c.shift : c.plain;
  return platform::extended_key(scan);
}

std::string dos_alt_key(unsigned char c) {
  if (c >= 'a' && c <= 'z') return platform::extended_key(kLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return platform::extended_key(kLetterScan[c - 'A']);
  if (c >= '1' && c <= '9') return platform::extended_key(120 + (c - '1'));
  if (c == '0') return platform::extended_key(129);
  if (c == 0x7F || c == 0x08) return platform::extended_key(14);
  if (c == '\r') return platform::extended_key(28);
  if (c == '\t') return platform::extended_key(165);
  return {};
}

std::string dos_ctrl_key(char32_t c) {
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
  return {};
}

}  // namespace weza::terminal
