// The terminal's input decoder: key sequences of xterm, VTE, Konsole, VT220, rxvt/urxvt, the
// Linux console, PuTTY and tmux, SGR mouse reports, and the replies the front asks for.
#include "terminal/input_decoder.hpp"

#include <vector>

#include "core/cp437.hpp"
#include "platform/keyboard.hpp"
#include "platform/scan_codes.hpp"
#include "terminal/dos_keys.hpp"

namespace weza::terminal {

namespace {

constexpr char kEsc = '\x1b';
// An escape sequence longer than this without its final byte is garbage: it is dropped.
constexpr std::size_t kMaxCsiBytes = 64;
// A control string (OSC, DCS ...) longer than this is not buffered; its bytes are dropped as
// they come until the terminator.
constexpr std::size_t kMaxStringBytes = 4096;

unsigned char byte_at(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

// The parameters of a CSI or SS3 sequence; sub-parameters after ':' (kitty) are dropped and an
// empty parameter reads as -1.
std::vector<int> parse_params(std::string_view p) {
  std::vector<int> out;
  if (p.empty()) return out;
  int value = -1;
  bool in_sub = false;
  for (char c : p) {
    if (c == ';') {
      out.push_back(value);
      value = -1;
      in_sub = false;
    } else if (c == ':') {
      in_sub = true;
    } else if (c >= '0' && c <= '9' && !in_sub) {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) value = 100000;
    }
  }
  out.push_back(value);
  return out;
}

int param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] >= 0 ? p[i] : fallback;
}

// Number of continuation bytes a UTF-8 lead byte announces; -1 for a byte that cannot lead.
int utf8_extra(unsigned char b) {
  if (b < 0x80) return 0;
  if ((b & 0xE0) == 0xC0) return 1;
  if ((b & 0xF0) == 0xE0) return 2;
  if ((b & 0xF8) == 0xF0) return 3;
  return -1;
}

// The editing keys of the VT220 "n ~" form (1..8) and the function keys (11..34).
bool tilde_key(int n, NamedKey& k, bool& shifted) {
  shifted = false;
  switch (n) {
    case 1:
    case 7:
      k = NamedKey::Home;
      return true;  // 7: rxvt
    case 2:
      k = NamedKey::Insert;
      return true;
    case 3:
      k = NamedKey::Delete;
      return true;
    case 4:
    case 8:
      k = NamedKey::End;
      return true;  // 8: rxvt
    case 5:
      k = NamedKey::PageUp;
      return true;
    case 6:
      k = NamedKey::PageDown;
      return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      k = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (n - 11));
      return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      k = static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + (n - 17));
      return true;
    // xterm's F11/F12; where a terminal sends F11.. for Shift+F1.., see decode_csi.
    case 23:
      k = NamedKey::F11;
      return true;
    case 24:
      k = NamedKey::F12;
      return true;
    // Shift+F3 .. Shift+F10 of rxvt, PuTTY and the Linux console (their F13..F20).
    case 25:
    case 26:
      k = static_cast<NamedKey>(static_cast<int>(NamedKey::F3) + (n - 25));
      shifted = true;
      return true;
    case 28:
    case 29:
      k = static_cast<NamedKey>(static_cast<int>(NamedKey::F5) + (n - 28));
      shifted = true;
      return true;
    case 31:
    case 32:
    case 33:
    case 34:
      k = static_cast<NamedKey>(static_cast<int>(NamedKey::F7) + (n - 31));
      shifted = true;
      return true;
    default:
      return false;
  }
}

// The key named by the final byte of CSI 1;m X and SS3 X forms.
bool letter_key(char c, NamedKey& k) {
  switch (c) {
    case 'A':
      k = NamedKey::Up;
      return true;
    case 'B':
      k = NamedKey::Down;
      return true;
    case 'C':
      k = NamedKey::Right;
      return true;
    case 'D':
      k = NamedKey::Left;
      return true;
    case 'H':
      k = NamedKey::Home;
      return true;
    case 'F':
      k = NamedKey::End;
      return true;
    case 'P':
      k = NamedKey::F1;
      return true;
    case 'Q':
      k = NamedKey::F2;
      return true;
    case 'R':
      k = NamedKey::F3;
      return true;
    case 'S':
      k = NamedKey::F4;
      return true;
    default:
      return false;
  }
}

}  // namespace

ShiftFunctionKeys shift_function_keys_for(std::string_view term) {
  // rxvt-unicode and rxvt name themselves rxvt*, the Linux console linux, PuTTY putty*. Under tmux
  // or screen the multiplexer rewrites the keys into the modified forms.
  if (term.starts_with("rxvt") || term.starts_with("linux") || term.starts_with("putty"))
    return ShiftFunctionKeys::AsF11ToF20;
  return ShiftFunctionKeys::Modified;
}

std::string describe(const InputEvent& e) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
  std::string out;
  auto num = [&out](int n) { out.append(std::to_string(n)); };
  if (const auto* k = std::get_if<KeyEvent>(&e)) {
    if (k->origin == platform::KeyOrigin::Pasted) out.append("pasted ");
    if (k->key.size() == 2 && k->key[0] == '\0') {
      out.append("key 0;");
      num(static_cast<unsigned char>(k->key[1]));
      return out;
    }
    out.append("key");
    for (char c : k->key) {
      out.push_back(' ');
      num(static_cast<unsigned char>(c));
    }
    return out;
  }
  if (const auto* p = std::get_if<PasteEnded>(&e))
    return p->how == platform::PasteEnd::Cut ? "paste cut" : "paste end";
  if (const auto* m = std::get_if<MouseEvent>(&e)) {
    out.append("mouse ");
    switch (m->kind) {
      case MouseEvent::Kind::Press:
        out.append("press");
        break;
      case MouseEvent::Kind::Release:
        out.append("release");
        break;
      case MouseEvent::Kind::Motion:
        out.append("motion");
        break;
      case MouseEvent::Kind::WheelUp:
        out.append("wheel up");
        break;
      case MouseEvent::Kind::WheelDown:
        out.append("wheel down");
        break;
    }
    out.append(" button ");
    num(m->button);
    out.append(" at ");
    num(m->at.col);
    out.push_back(',');
    num(m->at.row);
    return out;
  }
  if (const auto* r = std::get_if<CursorReport>(&e)) {
    out.append("cursor report ");
    num(r->at.row);
    out.push_back(';');
    num(r->at.col);
    return out;
  }
  if (const auto* r = std::get_if<ModeReport>(&e)) {
    out.append("mode report ");
    num(r->mode);
    out.push_back('=');
    num(r->status);
    return out;
  }
  if (std::holds_alternative<DeviceAttributes>(e)) return "device attributes";
  return "invalid input";
}

std::ostream& operator<<(std::ostream& os, const InputEvent& e) {
  return os << describe(e);
}

void InputDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
  tick(now_ms);
  buffer_.append(bytes);
  decode(false);
  deadline_ms_ = !pending() ? -1 : now_ms + (pasting_ ? kPasteIdleMs : kEscTimeoutMs);
}

void InputDecoder::tick(std::int64_t now_ms) {
  if (!pending() || now_ms < deadline_ms_) return;
  decode(true);
  swallowing_ = false;
  skip_ = Skip::None;
  end_paste();  // its end marker was lost: what came is typed, what follows is keys again
  deadline_ms_ = -1;
}

void InputDecoder::end_paste() {
  if (!pasting_) return;
  if (!paste_cut_) events_.push_back(PasteEnded{platform::PasteEnd::Complete});
  pasting_ = false;
}

int InputDecoder::poll_timeout(std::int64_t now_ms) const {
  if (!pending()) return -1;
  return deadline_ms_ <= now_ms ? 0 : static_cast<int>(deadline_ms_ - now_ms);
}

InputEvent InputDecoder::next_event() {
  InputEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void InputDecoder::decode(bool at_deadline) {
  const std::string_view all(buffer_);
  std::size_t pos = 0;
  while (pos < all.size()) {
    if (skip_ != Skip::None) {
      pos = skip_bytes(all, pos);
      continue;
    }
    if (swallowing_) {
      // Drop the rest of an overlong control string up to BEL or ST; another Esc ends it too and
      // starts a sequence of its own.
      const std::size_t at = all.find_first_of("\x07\x1b", pos);
      if (at == std::string_view::npos) {
        pos = all.size();
        break;
      }
      if (all[at] == '\x07') {
        swallowing_ = false;
        pos = at + 1;
        continue;
      }
      if (at + 1 >= all.size() && !at_deadline) {
        pos = at;  // keep the Esc: the next byte says whether it is ST
        break;
      }
      swallowing_ = false;
      pos = (at + 1 < all.size() && all[at + 1] == '\\') ? at + 2 : at;
      continue;
    }
    const std::size_t used = pasting_ ? decode_paste(all.substr(pos), at_deadline)
                                      : decode_one(all.substr(pos), at_deadline);
    if (used == 0) break;
    pos += used;
  }
  buffer_.erase(0, pos);
}

std::size_t InputDecoder::skip_bytes(std::string_view s, std::size_t pos) {
  for (; pos < s.size(); ++pos) {
    const unsigned char b = byte_at(s, pos);
    switch (skip_) {
      case Skip::CsiParams:
      case Skip::CsiPrivateParams:
        if (b >= 0x30 && b <= 0x3F) continue;
        if (b == '$' && skip_ == Skip::CsiParams) break;  // rxvt's Shift forms end with '$'
        if (b >= 0x20 && b <= 0x2F) {
          skip_ = Skip::CsiIntermediates;
          continue;
        }
        if (b >= 0x40 && b <= 0x7E) break;
        skip_ = Skip::None;  // broken off: the byte is decoded on its own
        return pos;
      case Skip::CsiIntermediates:
        if (b >= 0x20 && b <= 0x2F) continue;
        if (b >= 0x30 && b <= 0x7E) break;
        skip_ = Skip::None;
        return pos;
      case Skip::Ss3:
        if ((b >= '0' && b <= '9') || b == ';') continue;
        if (b >= 0x40 && b <= 0x7E) break;
        skip_ = Skip::None;
        return pos;
      case Skip::None:
        return pos;
    }
    skip_ = Skip::None;  // the final byte ends it
    return pos + 1;
  }
  return pos;
}

std::size_t InputDecoder::decode_one(std::string_view s, bool at_deadline) {
  const unsigned char b = byte_at(s, 0);
  if (b == 0x1B) return decode_escape(s, at_deadline);
  if (b == 0x7F || b == 0x08) {
    key("\x08");
  } else if (b == 0x00) {
    key(platform::extended_key(scan::kCtrl2));  // Ctrl+Space / Ctrl+2, as the PC gives it
  } else if (b < 0x80) {
    key(std::string(1, static_cast<char>(b)));
  } else {
    return decode_text(s, at_deadline);
  }
  return 1;
}

std::size_t InputDecoder::decode_escape(std::string_view s, bool at_deadline) {
  if (s.size() == 1) {
    if (!at_deadline) return 0;
    key("\x1b");
    return 1;
  }
  const unsigned char b1 = byte_at(s, 1);
  switch (b1) {
    case '[':
      return decode_csi(s, 2, false, at_deadline);
    case 'O':
      if (s.size() == 2) {
        if (!at_deadline) return 0;
        key(dos_alt_key('O'));  // ALT+Shift+O, not the start of an SS3 key
        return 2;
      }
      return decode_ss3(s, 2, false, at_deadline);
    // The control strings terminals send as replies: OSC, DCS and APC. SOS and PM never come
    // back, so ESC X and ESC ^ stay ALT keys.
    case ']':
    case 'P':
    case '_':
      return decode_string(s, 2, at_deadline);
    case 0x1B: {
      // Esc before a whole key sequence: ALT with that key (rxvt, and tmux's M- forms).
      if (s.size() == 2 || ((s[2] == '[' || s[2] == 'O') && s.size() == 3)) {
        if (!at_deadline) return 0;
        key("\x1b");
        return 1;
      }
      if (s[2] == '[') return decode_csi(s, 3, true, at_deadline);
      if (s[2] == 'O') return decode_ss3(s, 3, true, at_deadline);
      key("\x1b");
      return 1;
    }
    default:
      break;
  }
  if (b1 < 0x80) {
    // ALT with a character; ALT with a key the PC gives nothing for is dropped, not turned into
    // Esc and the character (a lone Esc would start the quit question).
    std::string k = dos_alt_key(b1);
    if (!k.empty()) key(std::move(k));
    return 2;
  }
  // ALT with a non-ASCII character: the PC gives nothing; drop it whole.
  const int extra = utf8_extra(b1);
  if (extra < 0) {
    key("\x1b");
    return 1;
  }
  if (s.size() < static_cast<std::size_t>(2 + extra)) {
    if (!at_deadline) return 0;
    key("\x1b");
    return 1;
  }
  return static_cast<std::size_t>(2 + extra);
}

std::size_t InputDecoder::decode_csi(std::string_view s, std::size_t start, bool alt,
                                     bool at_deadline) {
  std::size_t i = start;
  // Linux console F1..F5: ESC [ [ A .. ESC [ [ E.
  if (i < s.size() && s[i] == '[') {
    if (i + 1 >= s.size()) return at_deadline ? s.size() : 0;
    const char c = s[i + 1];
    if (c >= 'A' && c <= 'E') {
      Modifiers mods;
      mods.alt = alt;
      key(dos_key(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (c - 'A')), mods));
    }
    return i + 2;
  }
  const std::size_t params_from = i;
  while (i < s.size() && byte_at(s, i) >= 0x30 && byte_at(s, i) <= 0x3F) ++i;
  const std::string_view raw_params = s.substr(params_from, i - params_from);
  const char prefix =
      !raw_params.empty() && raw_params[0] >= '<' && raw_params[0] <= '?' ? raw_params[0] : 0;
  const std::size_t inter_from = i;
  // rxvt ends Shift+key sequences with '$', which ECMA-48 counts as an intermediate byte; only a
  // private reply (CSI ? ... $ y) carries '$' as one.
  if (!(prefix == 0 && i < s.size() && s[i] == '$')) {
    while (i < s.size() && byte_at(s, i) >= 0x20 && byte_at(s, i) <= 0x2F) ++i;
  }
  if (i >= s.size()) {
    if (at_deadline) return s.size();
    if (s.size() - start > kMaxCsiBytes) {
      skip_ = i > inter_from ? Skip::CsiIntermediates
              : prefix != 0  ? Skip::CsiPrivateParams
                             : Skip::CsiParams;
      return s.size();
    }
    return 0;
  }
  const unsigned char fin = byte_at(s, i);
  if (fin < 0x20 || fin > 0x7E) return i;  // broken off: drop it, decode the byte on its own
  const std::string_view inter = s.substr(inter_from, i - inter_from);
  const std::size_t used = i + 1;
  // Longer than the buffer holds when it comes in pieces: swallowed, as it is then.
  if (i - start > kMaxCsiBytes) return used;
  const std::vector<int> p = parse_params(prefix ? raw_params.substr(1) : raw_params);

  if (prefix == '<' && (fin == 'M' || fin == 'm') && inter.empty()) {
    const int b = param(p, 0, 0);
    if (p.size() < 3 || (b & 128)) return used;  // buttons 8 to 11 are ignored
    if (b & 64) {
      // The wheel, whatever Shift, Alt or Ctrl say; 66 and 67 (sideways) are ignored.
      const int wheel = b & ~(4 | 8 | 16 | 32);
      if (fin == 'M' && (wheel == 64 || wheel == 65))
        events_.push_back(
            MouseEvent{wheel == 64 ? MouseEvent::Kind::WheelUp : MouseEvent::Kind::WheelDown,
                       3,
                       {Row{param(p, 2, 1)}, Col{param(p, 1, 1)}}});
      return used;
    }
    MouseEvent e;
    e.button = b & 3;
    e.at = {Row{param(p, 2, 1)}, Col{param(p, 1, 1)}};
    e.kind = fin == 'm' ? MouseEvent::Kind::Release
             : (b & 32) ? MouseEvent::Kind::Motion
                        : MouseEvent::Kind::Press;
    events_.push_back(e);
    return used;
  }
  if (prefix == '?' && fin == 'R' && inter.empty()) {
    if (reports_expected_ > 0) {
      --reports_expected_;
      events_.push_back(CursorReport{{Row{param(p, 0, 1)}, Col{param(p, 1, 1)}}});
    }
    return used;
  }
  if (prefix == '?' && fin == 'y' && inter == "$") {
    events_.push_back(ModeReport{param(p, 0, 0), param(p, 1, 0)});
    return used;
  }
  if (prefix == '?' && fin == 'c' && inter.empty()) {
    // Replies come in order and this one answers the last query: a cursor report asked for
    // before it that has not come will not come.
    reports_expected_ = 0;
    events_.push_back(DeviceAttributes{});
    return used;
  }
  if (prefix != 0 || !inter.empty()) return used;  // secondary attributes and other replies

  // Some terminals answer CSI ? 6 n without the '?'; while a report is awaited, such a reply is
  // taken for one (it looks like Shift/Ctrl+F3 otherwise).
  if (fin == 'R' && reports_expected_ > 0 && p.size() == 2) {
    --reports_expected_;
    events_.push_back(CursorReport{{Row{param(p, 0, 1)}, Col{param(p, 1, 1)}}});
    return used;
  }

  NamedKey k{};
  if (letter_key(static_cast<char>(fin), k)) {
    Modifiers mods = Modifiers::from_parameter(param(p, 1, 1));
    mods.alt = mods.alt || alt;
    key(dos_key(k, mods));
    return used;
  }
  if (fin >= 'a' && fin <= 'd') {  // rxvt Shift+arrows
    letter_key(static_cast<char>(fin - 'a' + 'A'), k);
    Modifiers mods;
    mods.shift = true;
    mods.alt = alt;
    key(dos_key(k, mods));
    return used;
  }
  if (fin == 'Z') {
    key(platform::extended_key(scan::kShiftTab));
    return used;
  }
  if (fin == '~' || fin == '$' || fin == '^' || fin == '@') {
    const int n = param(p, 0, 0);
    if (n == 27 && fin == '~' && p.size() >= 3) {  // xterm modifyOtherKeys: CSI 27;m;code ~
      Modifiers mods = Modifiers::from_parameter(param(p, 1, 1));
      mods.alt = mods.alt || alt;
      char_key(static_cast<char32_t>(param(p, 2, 0)), mods);
      return used;
    }
    if (n == 200 && fin == '~') {
      pasting_ = true;
      paste_bytes_ = 0;
      paste_cut_ = false;
      paste_after_cr_ = false;
      paste_reported_invalid_ = false;
      return used;
    }
    bool shifted = false;
    if (!tilde_key(n, k, shifted)) return used;  // a paste's end outside a paste, and others
    // Where Shift+F1 .. Shift+F10 come as F11 .. F20, CSI 23 ~ and CSI 24 ~ on their own are
    // Shift+F1 and Shift+F2; with a modifier or an rxvt suffix ($ ^ @) they stay F11 and F12.
    if (shift_f_ == ShiftFunctionKeys::AsF11ToF20 && (n == 23 || n == 24) && fin == '~' &&
        p.size() < 2) {
      k = n == 23 ? NamedKey::F1 : NamedKey::F2;
      shifted = true;
    }
    Modifiers mods;
    if (fin == '~') mods = Modifiers::from_parameter(param(p, 1, 1));
    mods.shift = mods.shift || shifted || fin == '$' || fin == '@';
    mods.ctrl = mods.ctrl || fin == '^' || fin == '@';
    mods.alt = mods.alt || alt;
    key(dos_key(k, mods));
    return used;
  }
  if (fin == 'u') {  // kitty keyboard protocol: CSI code ; modifiers u
    Modifiers mods = Modifiers::from_parameter(param(p, 1, 1));
    mods.alt = mods.alt || alt;
    char_key(static_cast<char32_t>(param(p, 0, 0)), mods);
    return used;
  }
  return used;
}

void InputDecoder::char_key(char32_t cp, Modifiers mods) {
  switch (cp) {
    case 27:
      key("\x1b");
      return;
    case 13:
      key(mods.alt ? dos_alt_key('\r') : "\r");
      return;
    case 9:
      key(mods.shift ? platform::extended_key(scan::kShiftTab)
          : mods.alt ? dos_alt_key('\t')
                     : "\t");
      return;
    case 8:
    case 127:
      key(mods.alt ? dos_alt_key(0x7F) : "\x08");
      return;
    default:
      break;
  }
  if (cp >= 0xE000 && cp <= 0xF8FF) return;  // kitty's keypad and modifier keys
  if (mods.alt) {
    if (cp < 0x80) {
      std::string k = dos_alt_key(static_cast<unsigned char>(cp));
      if (!k.empty()) key(std::move(k));
    }
    return;
  }
  if (mods.ctrl) {
    std::string k = dos_ctrl_key(cp);
    if (!k.empty()) key(std::move(k));
    return;
  }
  if (mods.shift && cp >= 'a' && cp <= 'z') cp = cp - 'a' + 'A';
  const auto b = cp437::from_code_point(cp);
  if (!b || (cp >= 0x80 && cp < 0xA0)) {
    events_.push_back(InvalidInput{});
    return;
  }
  key(std::string(1, static_cast<char>(*b)));
}

std::size_t InputDecoder::decode_ss3(std::string_view s, std::size_t start, bool alt,
                                     bool at_deadline) {
  std::size_t i = start;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) {
    if (at_deadline) return s.size();
    if (s.size() - start > kMaxCsiBytes) {
      skip_ = Skip::Ss3;
      return s.size();
    }
    return 0;
  }
  const unsigned char fin = byte_at(s, i);
  if (fin < 0x40 || fin > 0x7E) return i;
  if (i - start > kMaxCsiBytes) return i + 1;  // swallowed, as it is when it comes in pieces
  const std::vector<int> p = parse_params(s.substr(start, i - start));
  // Konsole's ESC O 5 P carries the modifier alone, ESC O 1;5 P after a 1.
  Modifiers mods = Modifiers::from_parameter(p.empty() ? 1 : param(p, p.size() - 1, 1));
  mods.alt = mods.alt || alt;
  NamedKey k{};
  if (letter_key(static_cast<char>(fin), k)) {
    key(dos_key(k, mods));
  } else if (fin >= 'a' && fin <= 'd') {  // rxvt Ctrl+arrows
    letter_key(static_cast<char>(fin - 'a' + 'A'), k);
    mods.ctrl = true;
    key(dos_key(k, mods));
  } else if (fin == 'M') {
    key("\r");  // keypad Enter in application mode
  } else if (fin >= 'j' && fin <= 'y') {
    key(std::string(1, "*+,-./0123456789"[fin - 'j']));  // keypad in application mode
  } else if (fin == 'X') {
    key("=");
  }
  return i + 1;
}

std::size_t InputDecoder::decode_string(std::string_view s, std::size_t start, bool at_deadline) {
  for (std::size_t i = start; i < s.size(); ++i) {
    if (s[i] == '\x07') return i + 1;
    if (s[i] == kEsc) {
      if (i + 1 >= s.size()) break;
      return s[i + 1] == '\\' ? i + 2 : i;  // ST ends it; another Esc breaks it off
    }
  }
  if (at_deadline) {
    // Nothing ended it in time: it was ALT with the introducer's key (ESC P is ALT+Shift+P).
    std::string k = dos_alt_key(byte_at(s, 1));
    if (!k.empty()) key(std::move(k));
    return 2;
  }
  if (s.size() > kMaxStringBytes) {
    swallowing_ = true;
    return s.back() == kEsc ? s.size() - 1 : s.size();  // a last Esc may begin the ST
  }
  return 0;
}

std::size_t InputDecoder::decode_paste(std::string_view s, bool at_deadline) {
  static constexpr std::string_view kPasteEnd = "\x1b[201~";
  const unsigned char b = byte_at(s, 0);
  if (b == 0x1B) {
    if (s.starts_with(kPasteEnd)) {
      end_paste();
      return kPasteEnd.size();
    }
    if (s.size() < kPasteEnd.size() && kPasteEnd.starts_with(s)) {
      if (!at_deadline) return 0;
      return s.size();  // the end marker, cut off: dropped with the paste's end
    }
  }
  if (!paste_cut_ && paste_bytes_ >= kMaxPasteBytes) {
    events_.push_back(PasteEnded{platform::PasteEnd::Cut});
    paste_cut_ = true;
  }
  if (paste_cut_) {
    // Beyond the limit: every byte up to the next Esc, which may begin the end marker, is dropped.
    const std::size_t esc = s.find(kEsc, 1);
    return esc == std::string_view::npos ? s.size() : esc;
  }
  std::size_t used = 1;
  if (b == 0x1B) {
    // Any other Esc is dropped: a paste never reaches the program as a key sequence.
  } else if (b == '\r' || (b == '\n' && !paste_after_cr_)) {
    key("\r");
  } else if (b == '\t') {
    key("\t");
  } else if (b >= 0x20 && b < 0x7F) {
    key(std::string(1, static_cast<char>(b)));
  } else if (b >= 0x80) {
    const std::size_t events_before = events_.size();
    used = decode_text(s, at_deadline);
    if (used == 0) return 0;
    if (events_.size() > events_before && std::holds_alternative<InvalidInput>(events_.back())) {
      if (paste_reported_invalid_) events_.pop_back();
      paste_reported_invalid_ = true;
    }
  }
  // Other control characters (Backspace, Ctrl+letters, NUL) are not typed text: dropped.
  paste_after_cr_ = b == '\r';
  paste_bytes_ += used;
  return used;
}

std::size_t InputDecoder::decode_text(std::string_view s, bool at_deadline) {
  const int extra = utf8_extra(byte_at(s, 0));
  if (extra < 0) {
    events_.push_back(InvalidInput{});
    return 1;
  }
  const std::size_t need = static_cast<std::size_t>(1 + extra);
  if (s.size() < need) {
    for (std::size_t i = 1; i < s.size(); ++i) {
      if ((byte_at(s, i) & 0xC0) != 0x80) {
        events_.push_back(InvalidInput{});
        return 1;
      }
    }
    if (!at_deadline) return 0;
    events_.push_back(InvalidInput{});
    return s.size();  // the cut-off character counts once
  }
  std::size_t i = 0;
  const auto cp = cp437::decode_utf8(s, i);
  if (!cp) {
    events_.push_back(InvalidInput{});
    return i;
  }
  const auto b = cp437::from_code_point(*cp);
  if (!b || *cp < 0xA0)
    events_.push_back(InvalidInput{});  // no glyph in code page 437, or a C1 control
  else
    key(std::string(1, static_cast<char>(*b)));
  return i;
}

}  // namespace weza::terminal
