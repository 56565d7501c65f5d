// The terminal's input decoder: turns the bytes a terminal sends into DOS key texts, mouse
// reports and replies. It is a pure state machine over bytes and time (no file descriptor, no
// clock of its own), so it is tested with strings and can be fuzzed.
//
// Bytes that may begin a longer sequence (a lone Esc, a partial UTF-8 character, an unfinished
// escape sequence) wait in a buffer until the sequence completes or until kEscTimeoutMs after the
// last byte has passed; then they are taken as they stand (Esc as the Esc key). Every complete
// sequence decodes the same however its bytes are split, as long as the pieces arrive within the
// timeout of each other.
//
// A bracketed paste (CSI 200 ~ ... CSI 201 ~) is typed text: its characters become keys marked
// as pasted, a line end Enter, a tab Tab; Esc and the other control characters are dropped, so
// nothing in a paste is ever a command. Its end is an event of its own, however the paste ends:
// at its end marker; when kPasteIdleMs pass without a byte (the marker was lost; what came has
// been typed); or, for a paste longer than kMaxPasteBytes, as a cut at that length, after which
// its bytes are dropped up to its end marker or a pause.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "core/screen_pos.hpp"
#include "platform/keyboard.hpp"
#include "terminal/dos_keys.hpp"

namespace weza::terminal {

// One key as the keyboard queue holds it: one CP437 character, or 0 and a scan code; typed, or
// one of a paste.
struct KeyEvent {
  std::string key;
  platform::KeyOrigin origin = platform::KeyOrigin::Typed;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The end of a bracketed paste, after its last key.
struct PasteEnded {
  platform::PasteEnd how = platform::PasteEnd::Complete;
  friend bool operator==(const PasteEnded&, const PasteEnded&) = default;
};

// An SGR (1006) mouse report, in 1-based terminal cells. A wheel notch comes as a press of
// button 64 (up, away from the user) or 65 (down) and has no release.
struct MouseEvent {
  enum class Kind { Press, Release, Motion, WheelUp, WheelDown };
  Kind kind = Kind::Motion;
  int button = 0;                // 0 left, 1 middle, 2 right, 3 none (motion without a button)
  ScreenPos at{Row{1}, Col{1}};  // the report gives the column first; this is the cell
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// The reply to CSI ? 6 n, delivered only while one is expected.
struct CursorReport {
  ScreenPos at{Row{1}, Col{1}};
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// The reply to a private mode query CSI ? mode $ p: status 1 set, 2 reset, 0 or 4 unknown.
struct ModeReport {
  int mode = 0;
  int status = 0;
  friend bool operator==(const ModeReport&, const ModeReport&) = default;
};

// A primary device attributes reply (CSI ? ... c). Every terminal answers CSI c, and replies come
// in order, so it tells that the answers to earlier queries have all arrived.
struct DeviceAttributes {
  friend bool operator==(const DeviceAttributes&, const DeviceAttributes&) = default;
};

// A byte that is not valid UTF-8, or a character code page 437 has no glyph for.
struct InvalidInput {
  friend bool operator==(const InvalidInput&, const InvalidInput&) = default;
};

using InputEvent = std::variant<KeyEvent, PasteEnded, MouseEvent, CursorReport, ModeReport,
                                DeviceAttributes, InvalidInput>;

// Readable form for test failures: key texts as "F1", "0;59", "a"; others by name.
std::string describe(const InputEvent& e);
std::ostream& operator<<(std::ostream& os, const InputEvent& e);

// What CSI 23 ~ and CSI 24 ~ are. xterm and most emulators send them for F11 and F12 and give
// Shift+F1 and Shift+F2 a modifier (CSI 1;2 P); rxvt, urxvt, the Linux console and PuTTY send
// F11 .. F20 for Shift+F1 .. Shift+F10, so there the two are Shift+F1 and Shift+F2 (and F11 and
// F12 the same bytes, which the program gives no meaning of their own).
enum class ShiftFunctionKeys { Modified, AsF11ToF20 };
// The forms a terminal of this TERM sends.
ShiftFunctionKeys shift_function_keys_for(std::string_view term);

class InputDecoder {
 public:
  explicit InputDecoder(ShiftFunctionKeys shift_f = ShiftFunctionKeys::Modified)
      : shift_f_(shift_f) {}

  // A lone Esc is decided after 20 ms: with the frame that follows it still reaches the program
  // within 25 ms, while the bytes of one sequence arrive far closer together than that.
  static constexpr int kEscTimeoutMs = 20;
  // A paste arrives in one burst; a pause this long means its end marker was lost.
  static constexpr int kPasteIdleMs = 1000;
  // Hundreds of sheet lines: a paste longer than this is no typing any more. It is the 64 KB
  // that error 15 names, which the program tells the user of a cut paste.
  static constexpr std::size_t kMaxPasteBytes = 64u * 1024u;

  // Takes bytes read from the terminal at now_ms. Input left pending by an earlier feed whose
  // timeout has run out by now_ms is decided first, so a late byte never joins an old Esc.
  void feed(std::string_view bytes, std::int64_t now_ms);
  // Decides pending input whose timeout has run out by now_ms.
  void tick(std::int64_t now_ms);
  // Milliseconds from now_ms until tick() has something to decide, 0 when it is due, -1 when
  // nothing is pending (wait as long as the caller likes).
  int poll_timeout(std::int64_t now_ms) const;
  bool pending() const {
    return !buffer_.empty() || swallowing_ || skip_ != Skip::None || pasting_;
  }
  bool pasting() const { return pasting_; }

  // A cursor-position request (CSI ? 6 n) was sent: take the next report as its answer, until a
  // device attributes reply (the answer to a later CSI c) says that none is coming.
  void expect_cursor_report() { ++reports_expected_; }

  bool has_event() const { return !events_.empty(); }
  InputEvent next_event();

 private:
  // Decodes what the buffer holds; at_deadline takes unfinished sequences as they stand.
  void decode(bool at_deadline);
  // Decodes one token at the start of s; returns the bytes it used, 0 when s is an unfinished
  // sequence and more bytes may complete it.
  std::size_t decode_one(std::string_view s, bool at_deadline);
  std::size_t decode_escape(std::string_view s, bool at_deadline);
  std::size_t decode_csi(std::string_view s, std::size_t start, bool alt, bool at_deadline);
  std::size_t decode_ss3(std::string_view s, std::size_t start, bool alt, bool at_deadline);
  std::size_t decode_string(std::string_view s, std::size_t start, bool at_deadline);
  std::size_t decode_text(std::string_view s, bool at_deadline);
  // One token of a bracketed paste, with the contract of decode_one.
  std::size_t decode_paste(std::string_view s, bool at_deadline);
  // Ends a paste, with its end event unless it was cut (the cut was its end).
  void end_paste();
  // The key of a code point reported with modifiers (kitty, modifyOtherKeys).
  void char_key(char32_t cp, Modifiers mods);
  // A key of the text being decoded: inside a paste, a pasted one.
  void key(std::string k) {
    events_.push_back(KeyEvent{
        std::move(k), pasting_ ? platform::KeyOrigin::Pasted : platform::KeyOrigin::Typed});
  }

  ShiftFunctionKeys shift_f_;
  std::string buffer_;
  std::int64_t deadline_ms_ = -1;
  // Inside a control string too long to buffer: bytes are dropped until its terminator.
  bool swallowing_ = false;
  // Inside a CSI or SS3 sequence with more parameter bytes than are buffered: its bytes are
  // dropped up to and with its final byte, by the rules decode_csi and decode_ss3 read it with, so
  // that it is swallowed whole however it is split.
  enum class Skip { None, CsiParams, CsiPrivateParams, CsiIntermediates, Ss3 };
  Skip skip_ = Skip::None;
  // Drops the bytes of a skipped sequence from s[pos]; returns the position after them.
  std::size_t skip_bytes(std::string_view s, std::size_t pos);
  int reports_expected_ = 0;
  std::deque<InputEvent> events_;
  // Inside a bracketed paste: its bytes so far, whether it was cut at the length limit (its bytes
  // are dropped up to its end), whether the last one was CR (CR LF is one line end), and whether
  // a character without a glyph has been reported (one bell per paste).
  bool pasting_ = false;
  std::size_t paste_bytes_ = 0;
  bool paste_cut_ = false;
  bool paste_after_cr_ = false;
  bool paste_reported_invalid_ = false;
};

}  // namespace weza::terminal
