// The key texts of the PC keyboard for the keys the terminal decoder names, from the named scan
// codes.
#include "terminal/dos_keys.hpp"

#include <array>

#include "platform/keyboard.hpp"
#include "platform/scan_codes.hpp"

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

// F1..F10: each modifier has its block of ten codes.
constexpr Codes function_key(int n) {
  return {scan::f(n), scan::shift_f(n), scan::ctrl_f(n), scan::alt_f(n)};
}

// In the order of NamedKey. The editing keys give the same code with Shift; Ctrl and Alt codes
// are those of the enhanced keyboard's grey keys.
constexpr std::array<Codes, 22> kCodes = {{
    {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp},
    {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown},
    {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight},
    {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome},
    {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    {scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, scan::kAltPageUp},
    {scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown, scan::kAltPageDown},
    {scan::kIns, scan::kIns, scan::kCtrlIns, scan::kAltIns},
    {scan::kDel, scan::kDel, scan::kCtrlDel, scan::kAltDel},
    function_key(1),
    function_key(2),
    function_key(3),
    function_key(4),
    function_key(5),
    function_key(6),
    function_key(7),
    function_key(8),
    function_key(9),
    function_key(10),
    {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11},
    {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12},
}};

}  // namespace

std::string dos_key(NamedKey k, Modifiers mods) {
  const Codes& c = kCodes[static_cast<std::size_t>(k)];
  const int scan = mods.alt ? c.alt : mods.ctrl ? c.ctrl : mods.shift ? c.shift : c.plain;
  return platform::extended_key(scan);
}

std::string dos_alt_key(unsigned char c) {
  const auto ch = static_cast<char>(c);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
    return platform::extended_key(scan::alt_letter(ch));
  if (c >= '0' && c <= '9') return platform::extended_key(scan::alt_digit(ch));
  if (c == 0x7F || c == 0x08) return platform::extended_key(scan::kAltBackspace);
  if (c == '\r') return platform::extended_key(scan::kAltEnter);
  if (c == '\t') return platform::extended_key(scan::kAltTab);
  return {};
}

std::string dos_ctrl_key(char32_t c) {
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
  return {};
}

}  // namespace weza::terminal
