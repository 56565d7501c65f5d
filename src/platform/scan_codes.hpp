// Scan codes of the PC keyboard (German layout) as the second byte of an extended key text.
// The command table, the key texts of the dialog library and the test harness name keys by
// these constants, so a number for a key is written only here.
#pragma once

#include <string_view>

namespace weza::scan {

// Cursor and editing keys.
inline constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
inline constexpr int kEnd = 79, kDown = 80, kPageDown = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlHome = 119;

// The enhanced keyboard's grey editing keys with Ctrl and with Alt.
inline constexpr int kCtrlUp = 141, kCtrlDown = 145, kCtrlPageUp = 132, kCtrlPageDown = 118;
inline constexpr int kCtrlIns = 146, kCtrlDel = 147;
inline constexpr int kAltUp = 152, kAltDown = 160, kAltLeft = 155, kAltRight = 157;
inline constexpr int kAltHome = 151, kAltEnd = 159, kAltPageUp = 153, kAltPageDown = 161;
inline constexpr int kAltIns = 162, kAltDel = 163;

// Ctrl+2 (and Ctrl+Space) gives the NUL character as an extended key with code 3.
inline constexpr int kCtrl2 = 3;

// Shift+Tab, and the extended codes of Alt with Backspace, Enter and Tab.
inline constexpr int kShiftTab = 15, kAltBackspace = 14, kAltEnter = 28, kAltTab = 165;

// Function keys: F1..F10 and their Shift, Ctrl and Alt codes each run in one block of ten.
inline constexpr int f(int n) {
  return 58 + n;
}
inline constexpr int shift_f(int n) {
  return 83 + n;
}
inline constexpr int ctrl_f(int n) {
  return 93 + n;
}
inline constexpr int alt_f(int n) {
  return 103 + n;
}
inline constexpr int kF1 = f(1), kF2 = f(2), kF3 = f(3), kF4 = f(4), kF5 = f(5);
inline constexpr int kF6 = f(6), kF7 = f(7), kF8 = f(8), kF9 = f(9), kF10 = f(10);
inline constexpr int kCtrlF1 = ctrl_f(1), kCtrlF2 = ctrl_f(2), kCtrlF3 = ctrl_f(3);
inline constexpr int kCtrlF4 = ctrl_f(4);
inline constexpr int kAltF1 = alt_f(1), kAltF2 = alt_f(2), kAltF3 = alt_f(3), kAltF4 = alt_f(4);
inline constexpr int kAltF5 = alt_f(5), kAltF6 = alt_f(6), kAltF7 = alt_f(7), kAltF8 = alt_f(8);
inline constexpr int kAltF9 = alt_f(9), kAltF10 = alt_f(10);

// F11 and F12 came with the enhanced keyboard and have codes of their own, outside the blocks.
inline constexpr int kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136;
inline constexpr int kCtrlF11 = 137, kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140;

// ALT with a letter gives the scan code of the letter's key: the three letter rows of the
// German keyboard start at 16, 30 and 44.
inline constexpr int alt_letter(char letter) {
  constexpr std::string_view kRows[] = {"QWERTZUIOP", "ASDFGHJKL", "YXCVBNM"};
  constexpr int kFirst[] = {16, 30, 44};
  const char up = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  for (int r = 0; r < 3; ++r) {
    const auto at = kRows[r].find(up);
    if (at != std::string_view::npos) return kFirst[r] + static_cast<int>(at);
  }
  return 0;  // no letter key: the code of no key
}
inline constexpr int kAltA = alt_letter('A'), kAltC = alt_letter('C'), kAltD = alt_letter('D');
inline constexpr int kAltE = alt_letter('E'), kAltF = alt_letter('F'), kAltH = alt_letter('H');
inline constexpr int kAltI = alt_letter('I'), kAltL = alt_letter('L'), kAltM = alt_letter('M');
inline constexpr int kAltN = alt_letter('N'), kAltQ = alt_letter('Q'), kAltR = alt_letter('R');
inline constexpr int kAltS = alt_letter('S'), kAltT = alt_letter('T'), kAltU = alt_letter('U');
inline constexpr int kAltV = alt_letter('V'), kAltY = alt_letter('Y');

// ALT with a digit: ALT+1 .. ALT+9 and ALT+0 run from 120 to 129, in the order of the keys.
inline constexpr int kAlt1 = 120;
inline constexpr int alt_digit(char digit) {
  if (digit == '0') return kAlt1 + 9;
  if (digit >= '1' && digit <= '9') return kAlt1 + (digit - '1');
  return 0;  // no digit key: the code of no key
}

// Two codes of the sheet's key table that no key of today's keyboards sends: an extended
// Enter (code 13) and an extended Esc (code 27).
inline constexpr int kExtendedEnter = 13, kExtendedEscape = 27;

// The mouse wheel on the sheet: the dialog library's read key gives each row of a notch as one of
// these, codes that no keyboard sends, so that the sheet tells the wheel from the arrow keys.
inline constexpr int kWheelUp = 250, kWheelDown = 251;

}  // namespace weza::scan
