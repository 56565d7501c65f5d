// The decoder's key table: what xterm/VTE, Konsole, urxvt, the Linux console, PuTTY and tmux send
// for each key of the PC keyboard the program knows, and the DOS key text expected for it. The
// expected codes are the PC's scan code list (platform/scan_codes.hpp), never the decoder's own
// table, so a wrong row there shows here.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/scan_codes.hpp"
#include "terminal/input_decoder.hpp"

namespace weza::test {

struct KeyCase {
  std::string terminal;
  std::string name;
  std::string bytes;
  std::string expected;  // DOS key text
  // What CSI 23 ~ and CSI 24 ~ are on that terminal (the decoder is told so by TERM).
  terminal::ShiftFunctionKeys forms = terminal::ShiftFunctionKeys::Modified;
};

// GoogleTest finds this overload through the namespace of KeyCase and prints the two names in its
// messages instead of raw escape bytes.
inline void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.terminal << " " << c.name;
}

// DOS key text for an extended key is a zero byte followed by the scan code. The braces build both
// characters explicitly; a C string would end at the zero.
inline std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// Scan codes of one key: plain, Shift, Ctrl, Alt.
struct Scans {
  const char* name;
  int plain, shift, ctrl, alt;
};

// Entry i holds F(i + 1), so F1 is at 0 and F12 at 11. The list is built on the first call and
// shared afterwards, which keeps references to its entries valid.
inline const std::vector<Scans>& function_keys() {
  static const std::vector<Scans> k = [] {
    std::vector<Scans> keys;
    static const char* const names[] = {"F1", "F2", "F3", "F4", "F5",
                                        "F6", "F7", "F8", "F9", "F10"};
    for (int n = 1; n <= 10; ++n)
      keys.push_back({names[n - 1], scan::f(n), scan::shift_f(n), scan::ctrl_f(n), scan::alt_f(n)});
    // F11 and F12 are added by name because the numbered helpers are used for F1 to F10 only.
    keys.push_back({"F11", scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11});
    keys.push_back({"F12", scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12});
    return keys;
  }();
  return k;
}

// The order is fixed by the users below: arrows at 0 to 3, Home and End at 4 and 5, then PgUp,
// PgDn, Ins and Del at 6 to 9. Shift repeats the plain code, so a shifted arrow is expected to act
// like the arrow alone.
inline const std::vector<Scans>& editing_keys() {
  using namespace scan;
  static const std::vector<Scans> k = {
      {"Up", kUp, kUp, kCtrlUp, kAltUp},
      {"Down", kDown, kDown, kCtrlDown, kAltDown},
      {"Left", kLeft, kLeft, kCtrlLeft, kAltLeft},
      {"Right", kRight, kRight, kCtrlRight, kAltRight},
      {"Home", kHome, kHome, kCtrlHome, kAltHome},
      {"End", kEnd, kEnd, kCtrlEnd, kAltEnd},
      {"PgUp", kPageUp, kPageUp, kCtrlPageUp, kAltPageUp},
      {"PgDn", kPageDown, kPageDown, kCtrlPageDown, kAltPageDown},
      {"Ins", kIns, kIns, kCtrlIns, kAltIns},
      {"Del", kDel, kDel, kCtrlDel, kAltDel},
  };
  return k;
}

// Expected scan for the xterm modifier parameter m (1 + Shift 1 + Alt 2 + Ctrl 4): one code per
// key, Alt before Ctrl before Shift.
inline int scan_for(const Scans& s, int m) {
  // Taking off the 1 leaves plain bits. For m = 6 they are 5, Shift and Ctrl, which gives the Ctrl
  // code; for m = 8 they are 7, all three, which gives the Alt code.
  const int bits = m - 1;
  if (bits & 2) return s.alt;
  if (bits & 4) return s.ctrl;
  if (bits & 1) return s.shift;
  return s.plain;
}

inline std::vector<KeyCase> key_cases() {
  std::vector<KeyCase> out;
  auto add = [&](std::string t, std::string n, std::string b, std::string e) {
    out.push_back({std::move(t), std::move(n), std::move(b), std::move(e)});
  };
  const auto& fk = function_keys();
  const auto& ek = editing_keys();
  const int modifiers[] = {2, 3, 4, 5, 6, 7, 8};

  // xterm / VTE (GNOME Terminal, and Konsole's current forms).
  const char* f_final = "PQRS";
  const int f_tilde[] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int i = 0; i < 12; ++i) {
    const Scans& s = fk[static_cast<std::size_t>(i)];
    if (i < 4) {
      add("xterm", s.name, std::string("\x1bO") + f_final[i], ext(s.plain));
      for (int m : modifiers)
        add("xterm", std::string(s.name) + " m" + std::to_string(m),
            std::string("\x1b[1;") + std::to_string(m) + f_final[i], ext(scan_for(s, m)));
      // The legacy bare CSI forms, and F3 as CSI 13 ~ with a modifier.
      add("legacy", s.name, std::string("\x1b[") + f_final[i], ext(s.plain));
    } else {
      const std::string n = std::to_string(f_tilde[i]);
      add("xterm", s.name, "\x1b[" + n + "~", ext(s.plain));
      for (int m : modifiers)
        add("xterm", std::string(s.name) + " m" + std::to_string(m),
            "\x1b[" + n + ";" + std::to_string(m) + "~", ext(scan_for(s, m)));
    }
  }
  add("xterm", "F3 as 13;5~", "\x1b[13;5~", ext(scan::kCtrlF3));
  const char* arrow_final = "ABDC";  // Up Down Left Right
  for (int i = 0; i < 4; ++i) {
    const Scans& s = ek[static_cast<std::size_t>(i)];
    add("xterm", s.name, std::string("\x1b[") + arrow_final[i], ext(s.plain));
    add("xterm", std::string(s.name) + " app", std::string("\x1bO") + arrow_final[i], ext(s.plain));
    for (int m : modifiers)
      add("xterm", std::string(s.name) + " m" + std::to_string(m),
          std::string("\x1b[1;") + std::to_string(m) + arrow_final[i], ext(scan_for(s, m)));
  }
  const Scans& home = ek[4];
  const Scans& end = ek[5];
  add("xterm", "Home", "\x1b[H", ext(home.plain));
  add("xterm", "End", "\x1b[F", ext(end.plain));
  add("xterm", "Home app", "\x1bOH", ext(home.plain));
  add("xterm", "End app", "\x1bOF", ext(end.plain));
  for (int m : modifiers) {
    add("xterm", "Home m" + std::to_string(m), "\x1b[1;" + std::to_string(m) + "H",
        ext(scan_for(home, m)));
    add("xterm", "End m" + std::to_string(m), "\x1b[1;" + std::to_string(m) + "F",
        ext(scan_for(end, m)));
  }
  const int edit_tilde[] = {5, 6, 2, 3};  // PgUp PgDn Ins Del
  for (int i = 0; i < 4; ++i) {
    const Scans& s = ek[static_cast<std::size_t>(6 + i)];
    const std::string n = std::to_string(edit_tilde[i]);
    add("xterm", s.name, "\x1b[" + n + "~", ext(s.plain));
    for (int m : modifiers)
      add("xterm", std::string(s.name) + " m" + std::to_string(m),
          "\x1b[" + n + ";" + std::to_string(m) + "~", ext(scan_for(s, m)));
  }
  add("xterm", "Shift+Tab", "\x1b[Z", ext(scan::kShiftTab));

  // Alt+letters (meta sends escape) by German scan codes, with and without Shift.
  const std::string letters = "qwertzuiopasdfghjklyxcvbnm";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i];
    add("xterm", std::string("Alt+") + c, std::string("\x1b") + c, ext(scan::alt_letter(c)));
    // ESC O and ESC P begin SS3 and DCS; as ALT+Shift they are decided by the timeout instead.
    if (c != 'o' && c != 'p')
      add("xterm", std::string("Alt+Shift+") + c,
          std::string("\x1b") + static_cast<char>(c - 'a' + 'A'), ext(scan::alt_letter(c)));
    add("kitty", std::string("Alt+") + c, "\x1b[" + std::to_string(static_cast<int>(c)) + ";3u",
        ext(scan::alt_letter(c)));
  }
  const std::string digits = "1234567890";
  for (std::size_t i = 0; i < digits.size(); ++i)
    add("xterm", std::string("Alt+") + digits[i], std::string("\x1b") + digits[i],
        ext(scan::alt_digit(digits[i])));

  // Plain keys.
  add("any", "Enter", "\r", "\r");
  add("any", "Tab", "\t", "\t");
  add("any", "Backspace DEL", "\x7f", "\x08");
  add("any", "Backspace BS", "\x08", "\x08");
  add("any", "Ctrl+P", "\x10", "\x10");
  add("any", "Ctrl+T", "\x14", "\x14");
  add("any", "Ctrl+Y", "\x19", "\x19");
  // The undo keys: CTRL+Z (0x1A once the terminal no longer suspends on it), CTRL+Y, and
  // ALT+Backspace as an ESC before DEL (xterm, VTE, tmux, screen) or before BS (the Linux
  // console's Backspace setting, PuTTY), and in the kitty and modifyOtherKeys forms.
  add("any", "Ctrl+Z", "\x1a", "\x1a");
  add("any", "Alt+Backspace DEL", "\x1b\x7f", ext(scan::kAltBackspace));
  add("linux", "Alt+Backspace BS", "\x1b\x08", ext(scan::kAltBackspace));
  add("kitty", "Ctrl+Z", "\x1b[122;5u", "\x1a");
  add("kitty", "Ctrl+Y", "\x1b[121;5u", "\x19");
  add("kitty", "Alt+Backspace", "\x1b[127;3u", ext(scan::kAltBackspace));
  add("xterm", "Ctrl+Z modifyOtherKeys", "\x1b[27;5;122~", "\x1a");
  add("any", "a", "a", "a");
  add("any", "Z", "Z", "Z");
  add("any", "ä", "\xc3\xa4", "\x84");
  add("any", "ö", "\xc3\xb6", "\x94");
  add("any", "ü", "\xc3\xbc", "\x81");
  add("any", "Ä", "\xc3\x84", "\x8e");
  add("any", "Ö", "\xc3\x96", "\x99");
  add("any", "Ü", "\xc3\x9c", "\x9a");
  add("any", "ß", "\xc3\x9f", "\xe1");
  add("any", "§", "\xc2\xa7", "\x15");
  add("any", "°", "\xc2\xb0", "\xf8");
  add("any", "²", "\xc2\xb2", "\xfd");
  add("kitty", "Esc", "\x1b[27u", "\x1b");
  add("kitty", "Enter", "\x1b[13u", "\r");
  add("kitty", "Ctrl+P", "\x1b[112;5u", "\x10");
  add("kitty", "ä", "\x1b[228u", "\x84");
  add("modifyOtherKeys", "Alt+x", "\x1b[27;3;120~", ext(scan::alt_letter('x')));

  // Konsole's older SS3 forms with the modifier.
  for (int i = 0; i < 4; ++i) {
    const Scans& s = fk[static_cast<std::size_t>(i)];
    for (int m : {2, 3, 5})
      add("konsole", std::string(s.name) + " m" + std::to_string(m),
          std::string("\x1bO") + std::to_string(m) + f_final[i], ext(scan_for(s, m)));
    add("konsole", std::string(s.name) + " O1;5", std::string("\x1bO1;5") + f_final[i],
        ext(s.ctrl));
  }

  // rxvt / urxvt: F1..F10 as CSI n ~, Shift+F3.. as F13.., Ctrl with ^, Ctrl+Shift with @,
  // Shift with $, Alt as an Esc before the whole sequence.
  const int rxvt_f[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  const int rxvt_shift_f[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  // The terminals that send F11 .. F20 for Shift+F1 .. Shift+F10, where CSI 23 ~ and CSI 24 ~
  // are Shift+F1 and Shift+F2 (and so their own F11 and F12).
  const auto as_f11 = terminal::ShiftFunctionKeys::AsF11ToF20;
  auto add_f11 = [&](std::string t, std::string n, std::string b, std::string e) {
    out.push_back({std::move(t), std::move(n), std::move(b), std::move(e), as_f11});
  };
  for (int i = 0; i < 10; ++i) {
    const Scans& s = fk[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(rxvt_f[i]);
    add("urxvt", s.name, "\x1b[" + n + "~", ext(s.plain));
    add("urxvt", std::string("Ctrl+") + s.name, "\x1b[" + n + "^", ext(s.ctrl));
    add("urxvt", std::string("Alt+") + s.name, "\x1b\x1b[" + n + "~", ext(s.alt));
    const std::string sn = std::to_string(rxvt_shift_f[i]);
    add_f11("urxvt", std::string("Shift+") + s.name, "\x1b[" + sn + "~", ext(s.shift));
    add_f11("urxvt", std::string("Alt+Shift+") + s.name, "\x1b\x1b[" + sn + "~", ext(s.alt));
    // F1 and F2 keep their own forms on those terminals too.
    add_f11("urxvt", s.name, "\x1b[" + n + "~", ext(s.plain));
    if (i >= 2) {
      add_f11("urxvt", std::string("Ctrl+Shift+") + s.name, "\x1b[" + sn + "@", ext(s.ctrl));
      // The Shift+F3 .. forms mean nothing else anywhere: every terminal's decoder takes them.
      add("urxvt", std::string("Shift+") + s.name + " any TERM", "\x1b[" + sn + "~", ext(s.shift));
      add("urxvt", std::string("Ctrl+Shift+") + s.name + " any TERM", "\x1b[" + sn + "@",
          ext(s.ctrl));
    }
  }
  // With an rxvt suffix or a modifier, CSI 23 and CSI 24 stay F11 and F12 on those terminals:
  // only Shift alone is the second way in.
  add_f11("urxvt", "Shift+F11", "\x1b[23$", ext(scan::kShiftF11));
  add_f11("urxvt", "Shift+F12", "\x1b[24$", ext(scan::kShiftF12));
  add_f11("urxvt", "Ctrl+F11", "\x1b[23^", ext(scan::kCtrlF11));
  add_f11("urxvt", "Ctrl+Shift+F12", "\x1b[24@", ext(scan::kCtrlF12));
  add_f11("putty", "F11 m5", "\x1b[23;5~", ext(scan::kCtrlF11));
  add_f11("putty", "F12 m3", "\x1b[24;3~", ext(scan::kAltF12));
  add("urxvt", "Home", "\x1b[7~", ext(scan::kHome));
  add("urxvt", "End", "\x1b[8~", ext(scan::kEnd));
  add("urxvt", "Ctrl+Home", "\x1b[7^", ext(scan::kCtrlHome));
  add("urxvt", "Ctrl+End", "\x1b[8^", ext(scan::kCtrlEnd));
  add("urxvt", "Shift+Home", "\x1b[7$", ext(scan::kHome));
  add("urxvt", "Ctrl+PgUp", "\x1b[5^", ext(scan::kCtrlPageUp));
  add("urxvt", "Ctrl+PgDn", "\x1b[6^", ext(scan::kCtrlPageDown));
  add("urxvt", "Shift+Ins", "\x1b[2$", ext(scan::kIns));
  add("urxvt", "Ctrl+Ins", "\x1b[2^", ext(scan::kCtrlIns));
  add("urxvt", "Ctrl+Del", "\x1b[3^", ext(scan::kCtrlDel));
  add("urxvt", "Shift+Up", "\x1b[a", ext(scan::kUp));
  add("urxvt", "Shift+Left", "\x1b[d", ext(scan::kLeft));
  add("urxvt", "Ctrl+Up", "\x1bOa", ext(scan::kCtrlUp));
  add("urxvt", "Ctrl+Down", "\x1bOb", ext(scan::kCtrlDown));
  add("urxvt", "Ctrl+Right", "\x1bOc", ext(scan::kCtrlRight));
  add("urxvt", "Ctrl+Left", "\x1bOd", ext(scan::kCtrlLeft));
  add("urxvt", "Alt+Up", "\x1b\x1b[A", ext(scan::kAltUp));
  add("urxvt", "Alt+Home", "\x1b\x1b[7~", ext(scan::kAltHome));
  add("urxvt", "Alt+F1 SS3", "\x1b\x1bOP", ext(scan::kAltF1));

  // Linux console.
  const char* linux_f = "ABCDE";
  for (int i = 0; i < 5; ++i)
    add("linux", fk[static_cast<std::size_t>(i)].name, std::string("\x1b[[") + linux_f[i],
        ext(fk[static_cast<std::size_t>(i)].plain));
  for (int i = 5; i < 10; ++i)
    add("linux", fk[static_cast<std::size_t>(i)].name, "\x1b[" + std::to_string(rxvt_f[i]) + "~",
        ext(fk[static_cast<std::size_t>(i)].plain));
  for (int i = 0; i < 10; ++i)
    add_f11("linux", std::string("Shift+") + fk[static_cast<std::size_t>(i)].name,
            "\x1b[" + std::to_string(rxvt_shift_f[i]) + "~",
            ext(fk[static_cast<std::size_t>(i)].shift));
  for (int i = 0; i < 5; ++i)
    add_f11("linux", fk[static_cast<std::size_t>(i)].name, std::string("\x1b[[") + linux_f[i],
            ext(fk[static_cast<std::size_t>(i)].plain));
  add("linux", "Home", "\x1b[1~", ext(scan::kHome));
  add("linux", "End", "\x1b[4~", ext(scan::kEnd));
  add("linux", "Ins", "\x1b[2~", ext(scan::kIns));
  add("linux", "Del", "\x1b[3~", ext(scan::kDel));
  add("linux", "PgUp", "\x1b[5~", ext(scan::kPageUp));
  add("linux", "PgDn", "\x1b[6~", ext(scan::kPageDown));
  add("linux", "Alt+F1 prefixed", "\x1b\x1b[[A", ext(scan::kAltF1));

  // PuTTY (default ESC [n~ function keys).
  for (int i = 0; i < 10; ++i)
    add("putty", fk[static_cast<std::size_t>(i)].name, "\x1b[" + std::to_string(rxvt_f[i]) + "~",
        ext(fk[static_cast<std::size_t>(i)].plain));
  add("putty", "Home", "\x1b[1~", ext(scan::kHome));
  add("putty", "End", "\x1b[4~", ext(scan::kEnd));
  add("putty", "Alt+F4", "\x1b\x1b[14~", ext(scan::kAltF4));
  add("putty", "Alt+r", "\x1br", ext(scan::kAltR));
  add("putty", "Ctrl+Left", "\x1b[1;5D", ext(scan::kCtrlLeft));
  for (int i = 0; i < 10; ++i)
    add_f11("putty", std::string("Shift+") + fk[static_cast<std::size_t>(i)].name,
            "\x1b[" + std::to_string(rxvt_shift_f[i]) + "~",
            ext(fk[static_cast<std::size_t>(i)].shift));

  // Shift+F1 .. Shift+F10 in the other forms: xterm's, and the same ones with Alt as an Esc before
  // them; Konsole's and xterm's older SS3 forms.
  for (int i = 0; i < 10; ++i) {
    const Scans& s = fk[static_cast<std::size_t>(i)];
    const std::string xterm =
        i < 4 ? std::string("\x1b[1;2") + f_final[i] : "\x1b[" + std::to_string(f_tilde[i]) + ";2~";
    add("xterm", std::string("Alt-prefixed Shift+") + s.name, "\x1b" + xterm, ext(s.alt));
    if (i < 4) {
      add("xterm", std::string("Shift+") + s.name + " O1;2", std::string("\x1bO1;2") + f_final[i],
          ext(s.shift));
      // And F3's own tilde form; a cursor report looks like CSI 1;2 R only while one is awaited.
      if (i == 2) add("xterm", "Shift+F3 as 13;2~", "\x1b[13;2~", ext(s.shift));
    }
  }

  // tmux 3.x (TERM=tmux-256color, default options).
  add("tmux", "F1", "\x1bOP", ext(scan::kF1));
  add("tmux", "S-F1", "\x1b[1;2P", ext(scan::shift_f(1)));
  add("tmux", "M-F1", "\x1b[1;3P", ext(scan::kAltF1));
  add("tmux", "C-F1", "\x1b[1;5P", ext(scan::kCtrlF1));
  add("tmux", "C-S-F1", "\x1b[1;6P", ext(scan::kCtrlF1));
  add("tmux", "F5", "\x1b[15~", ext(scan::kF5));
  add("tmux", "M-F5", "\x1b[15;3~", ext(scan::kAltF5));
  add("tmux", "C-F5", "\x1b[15;5~", ext(scan::ctrl_f(5)));
  add("tmux", "M-F10", "\x1b[21;3~", ext(scan::kAltF10));
  add("tmux", "Home", "\x1b[1~", ext(scan::kHome));
  add("tmux", "End", "\x1b[4~", ext(scan::kEnd));
  add("tmux", "C-Home", "\x1b[1;5H", ext(scan::kCtrlHome));
  add("tmux", "IC", "\x1b[2~", ext(scan::kIns));
  add("tmux", "DC", "\x1b[3~", ext(scan::kDel));
  add("tmux", "M-DC", "\x1b[3;3~", ext(scan::kAltDel));
  add("tmux", "PPage", "\x1b[5~", ext(scan::kPageUp));
  add("tmux", "NPage", "\x1b[6~", ext(scan::kPageDown));
  add("tmux", "C-NPage", "\x1b[6;5~", ext(scan::kCtrlPageDown));
  add("tmux", "Up", "\x1b[A", ext(scan::kUp));
  add("tmux", "S-Up", "\x1b[1;2A", ext(scan::kUp));
  add("tmux", "M-Up", "\x1b[1;3A", ext(scan::kAltUp));
  add("tmux", "C-Left", "\x1b[1;5D", ext(scan::kCtrlLeft));
  add("tmux", "C-Right", "\x1b[1;5C", ext(scan::kCtrlRight));
  add("tmux", "M-r", "\x1br", ext(scan::kAltR));
  add("tmux", "M-R", "\x1bR", ext(scan::kAltR));
  add("tmux", "M-y", "\x1by", ext(scan::kAltY));
  add("tmux", "M-z", "\x1bz", ext(scan::alt_letter('z')));
  return out;
}

}  // namespace weza::test
