// The real front: raw tty, one write per frame, poll-based waiting, resize, suspension, restore.
#include "terminal/terminal_front.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "core/fault.hpp"
#include "platform/posix_io.hpp"
#include "terminal/clipboard.hpp"
#include "terminal/signals.hpp"

namespace weza::terminal {

namespace {

// Alternate screen; xterm's meta-sends-escape saved and set (ALT+letter arrives as Esc and the
// letter); autowrap off, so the last column never scrolls; bracketed paste, so a paste is told
// from typed keys. The scroll region is reset in case an earlier program left one.
constexpr std::string_view kSetUp = "\x1b[?1049h\x1b[r\x1b[?1036s\x1b[?1036h\x1b[?7l\x1b[?2004h";
// Any-motion mouse tracking in SGR form.
constexpr std::string_view kMouseOn = "\x1b[?1003h\x1b[?1006h";
// Whether the terminal knows synchronized output, then device attributes, which every terminal
// answers after everything asked before.
constexpr std::string_view kQueries = "\x1b[?2026$p\x1b[c";
// Every mode set above undone, the cursor shown in the terminal's own shape, the scroll region
// reset (a frame cut short by a signal may have set one), the normal screen back (left exactly
// once: the signal bridge sends this at most once per set-up). The mouse modes come off only
// where they were set: without the mouse nothing of it is sent at all.
constexpr std::string_view kRestoreStart = "\x1b[?2026l\x1b[0m";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// The cursor in bright yellow (VGA colour 14): the terminal draws it in its own colour, black in
// xterm and urxvt, which does not show on the blue sheet and the blue input fields. OSC 112 gives
// the terminal its own colour back; it comes with the rest of the restore on every way out.
constexpr std::string_view kCursorColourSet = "\x1b]12;rgb:ff/ff/55\x1b\\";
constexpr std::string_view kCursorColourReset = "\x1b]112\x1b\\";
constexpr std::string_view kRestoreEnd =
    "\x1b[?2004l\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1036r\x1b[r\x1b[?1049l";

// How long stop() waits for answers to the start-up queries, so that none reaches the shell.
constexpr int kReplyDrainMs = 100;

using platform::monotonic_ms;

std::string_view env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

CursorColour cursor_colour_for(std::string_view term, ColourMode mode) {
  // Only where the terminal takes the colour and gives it back. Without colours (NO_COLOR, a
  // monochrome or dumb terminal) the program shows none, and its cursor stands on the terminal's
  // own background. The Linux and BSD consoles know only their own ESC ] forms and would print
  // the rest of the sequence; rxvt and urxvt take OSC 12 but not OSC 112, so the colour would
  // outlive the program there (their cursorColor resource is the way). Every other emulator
  // either knows both or, as a DEC terminal or a multiplexer does, swallows the control string.
  if (mode == ColourMode::Monochrome || term.empty() || term == "dumb" || term == "unknown" ||
      term.starts_with("linux") || term.starts_with("cons") || term.starts_with("rxvt"))
    return CursorColour::TerminalDefault;
  return CursorColour::Visible;
}

std::string set_up_bytes(platform::MouseReporting mouse, CursorColour cursor) {
  std::string bytes(kSetUp);
  if (cursor == CursorColour::Visible) bytes += kCursorColourSet;
  if (mouse == platform::MouseReporting::On) bytes += kMouseOn;
  return bytes;
}

std::string restore_bytes(platform::MouseReporting mouse, CursorColour cursor) {
  std::string bytes(kRestoreStart);
  if (mouse == platform::MouseReporting::On) bytes += kMouseOff;
  if (cursor == CursorColour::Visible) bytes += kCursorColourReset;
  bytes += kRestoreEnd;
  return bytes;
}

bool stdin_is_terminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

ColourMode colour_mode_from_environment() {
  return choose_colour_mode(env("TERM"), env("COLORTERM"), env("NO_COLOR"));
}

TerminalFront::TerminalFront(platform::MouseReporting mouse)
    : TerminalFront(colour_mode_from_environment(), mouse) {}

TerminalFront::TerminalFront(ColourMode mode, platform::MouseReporting mouse)
    : mode_(mode),
      mouse_reporting_(mouse),
      cursor_colour_(cursor_colour_for(env("TERM"), mode)),
      renderer_(mode, terminal_abilities(env("TERM"), env("TMUX"))),
      decoder_(shift_function_keys_for(env("TERM"))) {}

WhileTooSmall while_too_small(const InputEvent& e) {
  if (const auto* me = std::get_if<MouseEvent>(&e)) {
    switch (me->kind) {
      case MouseEvent::Kind::Release:
        return WhileTooSmall::Pass;
      case MouseEvent::Kind::Motion:
        return WhileTooSmall::DropQuietly;
      case MouseEvent::Kind::Press:
      case MouseEvent::Kind::WheelUp:
      case MouseEvent::Kind::WheelDown:
        return WhileTooSmall::DropWithBell;
    }
  }
  // Replies and bytes that only ring the bell act on nothing, and a paste's end only closes the
  // paste (its keys may have come while the window was large); anything else may be a command.
  if (std::holds_alternative<CursorReport>(e) || std::holds_alternative<ModeReport>(e) ||
      std::holds_alternative<DeviceAttributes>(e) || std::holds_alternative<InvalidInput>(e) ||
      std::holds_alternative<PasteEnded>(e))
    return WhileTooSmall::Pass;
  return WhileTooSmall::DropWithBell;
}

bool big_enough(int terminal_cols, int terminal_rows) {
  return terminal_cols >= kMinimumColumns && terminal_rows >= kMinimumRows;
}

Viewport PageWindow::rows_for(const platform::VideoPage& page, int terminal_rows) {
  constexpr int kRows = platform::VideoPage::kRows;
  constexpr int kSheetTop = 2, kSheetBottom = kRows - 1;
  if (terminal_rows >= kRows) return Viewport{kRows, 0};
  // While a box is open, keys go to it: a cursor outside it (where a message box found it)
  // needs no row.
  const bool cursor =
      cursor_shown(page) && (!page.box_open() || page.box_on_row(page.cursor_row()));
  if (cursor && page.cursor_row() == kSheetBottom) sheet_edge_ = kSheetTop;
  if (cursor && page.cursor_row() == kSheetTop) sheet_edge_ = kSheetBottom;
  const auto needed = [&](int row) {
    return (cursor && page.cursor_row() == row) || page.box_on_row(row);
  };
  const auto hiding = [](int row) { return Viewport{kRows - 1, row}; };
  const int other_edge = sheet_edge_ == kSheetTop ? kSheetBottom : kSheetTop;
  for (const int row : {sheet_edge_, other_edge, kRows, 1})
    if (!needed(row)) return hiding(row);
  return hiding(cursor && page.cursor_row() == kRows ? kSheetBottom : kRows);
}

TerminalFront::~TerminalFront() {
  stop();
}

void TerminalFront::attach(platform::Machine& m) {
  m_ = &m;
  // The program picks its colour scheme by the equipment word, so a terminal without colours
  // gets the monochrome scheme rather than colours turned grey.
  if (mode_ == ColourMode::Monochrome)
    m.video.set_equipment_word(platform::VideoPage::kMonoEquipment);
}

void TerminalFront::start(const char* tty_path) {
  if (started()) return;
  // Non-blocking: a terminal that takes no output must never hold the program in write().
  tty_fd_ = ::open(tty_path, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (tty_fd_ < 0) throw FatalExit{"WEZA braucht ein Terminal.", 1};
  int fds[2];
  if (::tcgetattr(tty_fd_, &saved_) != 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(tty_fd_);
    tty_fd_ = -1;
    throw FatalExit{"WEZA braucht ein Terminal.", 1};
  }
  wake_read_fd_ = fds[0];
  wake_write_fd_ = fds[1];
  signals::install(tty_fd_, wake_write_fd_, saved_,
                   restore_bytes(mouse_reporting_, cursor_colour_));
  if (!enter_program_mode()) {
    // Nothing was written yet: the terminal is as it was.
    signals::uninstall();
    ::close(wake_read_fd_);
    ::close(wake_write_fd_);
    ::close(tty_fd_);
    tty_fd_ = wake_read_fd_ = wake_write_fd_ = -1;
    throw FatalExit{"WEZA braucht ein Terminal.", 1};
  }
  // Width probe: one box-drawing glyph at the top left, then ask where the cursor went. A reply
  // of column 3 means the terminal draws these glyphs double-wide. The queries follow it: their
  // device attributes reply comes last, and where no cursor report came before it (tmux does not
  // answer CSI ? 6 n) none will come, so a key like ALT+F3 (CSI 1;3R) is not taken for one.
  write_all("\x1b[H\xE2\x95\x90\x1b[?6n");
  decoder_.expect_cursor_report();
  write_all(kQueries);
  ++replies_outstanding_;
  if (m_) m_->mouse.set_installed(mouse_reporting_ == platform::MouseReporting::On);
}

bool TerminalFront::enter_program_mode() {
  termios raw = saved_;
  // No flow control: CTRL+S and CTRL+Q are keys of the program, and a terminal stopped by one
  // would hold every frame.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl+C and Ctrl+\ are keys of the program (the sheet would be lost otherwise), and Ctrl+Z
  // is its undo: it reaches the program as 0x1A. A SIGTSTP sent from outside still suspends it.
  raw.c_lflag |= ISIG;
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  // At once, not after the output drained: output that a CTRL+S stopped while the terminal was
  // the shell's (between a stop and the continue) would never drain.
  int set = 0;
  while ((set = ::tcsetattr(tty_fd_, TCSANOW, &raw)) != 0 && errno == EINTR) {
  }
  if (set != 0) return false;
  // And such output flows again.
  ::tcflow(tty_fd_, TCOON);
  signals::set_active();
  write_all(set_up_bytes(mouse_reporting_, cursor_colour_));
  renderer_.invalidate();
  too_small_shown_ = false;
  update_size();
  return true;
}

void TerminalFront::stop() {
  if (!started()) return;
  // Let the answers to the start-up queries arrive before the shell could see them.
  const std::int64_t until = monotonic_ms() + kReplyDrainMs;
  while (replies_outstanding_ > 0) {
    const std::int64_t now = monotonic_ms();
    if (now >= until) break;
    pollfd p{tty_fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(until - now)) <= 0) break;
    if (!read_tty(monotonic_ms())) break;
    while (decoder_.has_event())
      if (std::holds_alternative<DeviceAttributes>(decoder_.next_event())) --replies_outstanding_;
  }
  signals::restore();
  signals::uninstall();
  ::close(wake_read_fd_);
  ::close(wake_write_fd_);
  ::close(tty_fd_);
  tty_fd_ = wake_read_fd_ = wake_write_fd_ = -1;
  if (m_) m_->mouse.set_installed(false);
}

void TerminalFront::write_all(std::string_view bytes) {
  bool room_promised = false;
  while (!bytes.empty()) {
    // A stop left program mode (the page is drawn whole once the terminal is set up again), or a
    // signal asks the program to end (wait_for_input ends it): the rest is not wanted.
    if (!signals::active() || signals::ending_pending()) {
      renderer_.invalidate();
      return;
    }
    const ssize_t n = ::write(tty_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      room_promised = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      wait_for_room(room_promised);
      continue;
    }
    return;  // the terminal is gone; the next read ends the program
  }
}

void TerminalFront::wait_for_room(bool& room_promised) {
  // A tty whose output is stopped reports room all the same: then only time passes, waiting on
  // the signals alone.
  constexpr int kStoppedStepMs = 50;
  pollfd p[2] = {{wake_read_fd_, POLLIN, 0}, {tty_fd_, POLLOUT, 0}};
  const int ready = ::poll(p, room_promised ? 1 : 2, room_promised ? kStoppedStepMs : -1);
  room_promised = !room_promised && ready > 0 && (p[1].revents & POLLOUT);
  if (ready > 0 && (p[0].revents & POLLIN)) drain_wake_pipe();
}

void TerminalFront::drain_wake_pipe() {
  // The flags say what the signals were; the pipe only ends a wait.
  char drain[64];
  while (::read(wake_read_fd_, drain, sizeof drain) > 0) {
  }
}

void TerminalFront::end_if_asked() {
  if (const int sig = signals::take_ending(); sig != 0) {
    stop();
    throw platform::TerminalGone{sig};
  }
}

void TerminalFront::update_size() {
  winsize ws{};
  if (::ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
  }
}

void TerminalFront::flush() {
  if (!started() || !m_) return;
  if (!big_enough(cols_, rows_)) {
    if (!too_small_shown_) {
      // The page is kept; it comes back whole when the window is big enough again.
      std::string message = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
      message += kTooSmallText;
      write_all(message);
      too_small_shown_ = true;
      renderer_.invalidate();
    }
    return;
  }
  too_small_shown_ = false;
  const std::string frame = renderer_.render(m_->video, window_.rows_for(m_->video, rows_));
  if (!frame.empty()) write_all(frame);
}

void TerminalFront::handle_signals() {
  if (signals::take_resumed()) {
    // A terminal that refuses raw mode now is no longer one the program can run on.
    if (!enter_program_mode()) {
      stop();
      throw platform::TerminalGone{0};
    }
    flush();
  }
  if (signals::take_resized()) {
    update_size();
    renderer_.invalidate();
    too_small_shown_ = false;
    flush();
  }
}

bool TerminalFront::read_tty(std::int64_t now_ms) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(tty_fd_, buf, sizeof buf);
    if (n > 0) {
      decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), now_ms);
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    return false;  // EOF or EIO: the terminal is gone
  }
}

bool TerminalFront::mouse_event(const MouseEvent& e) {
  bool moved = false;
  if (mouse_at_.col > 0 && e.at != mouse_at_) {
    m_->mouse.move_cells(Height{e.at.row - mouse_at_.row}, Width{e.at.col - mouse_at_.col});
    moved = true;
  }
  mouse_at_ = e.at;
  // The driver knows a left and a right button; the middle one counts as "other" like the right.
  const int bits = e.button == 0 ? 1 : 2;
  switch (e.kind) {
    case MouseEvent::Kind::Press:
      if (e.button == 3) return moved;
      m_->mouse.press(bits);
      return true;
    case MouseEvent::Kind::Release:
      m_->mouse.release(e.button == 3 ? 3 : bits);
      return true;
    case MouseEvent::Kind::Motion:
      return moved;
    case MouseEvent::Kind::WheelUp:
      m_->mouse.turn_wheel(-1);
      return true;
    case MouseEvent::Kind::WheelDown:
      m_->mouse.turn_wheel(1);
      return true;
  }
  return moved;
}

bool TerminalFront::deliver() {
  bool delivered = false;
  const bool too_small = !big_enough(cols_, rows_);
  bool dropped_with_bell = false;
  while (decoder_.has_event()) {
    InputEvent e = decoder_.next_event();
    if (too_small) {
      const WhileTooSmall fate = while_too_small(e);
      if (fate != WhileTooSmall::Pass) {
        if (const auto* me = std::get_if<MouseEvent>(&e)) mouse_at_ = me->at;
        dropped_with_bell = dropped_with_bell || fate == WhileTooSmall::DropWithBell;
        continue;
      }
    }
    if (auto* k = std::get_if<KeyEvent>(&e)) {
      if (k->origin == platform::KeyOrigin::Pasted)
        m_->keyboard.push_pasted(std::move(k->key));
      else
        m_->keyboard.push(std::move(k->key));
      delivered = true;
    } else if (const auto* p = std::get_if<PasteEnded>(&e)) {
      m_->keyboard.end_paste(p->how);
      delivered = true;
    } else if (auto* me = std::get_if<MouseEvent>(&e)) {
      delivered = mouse_event(*me) || delivered;
    } else if (auto* cr = std::get_if<CursorReport>(&e)) {
      if (cr->at.row == 1 && cr->at.col >= 3) renderer_.set_narrow_boxes(true);
    } else if (auto* r = std::get_if<ModeReport>(&e)) {
      if (r->mode == 2026) renderer_.set_synchronized_output(r->status == 1 || r->status == 2);
    } else if (std::holds_alternative<DeviceAttributes>(e)) {
      if (replies_outstanding_ > 0) --replies_outstanding_;
    } else if (std::holds_alternative<InvalidInput>(e)) {
      beep();
    }
  }
  // One bell for what one read brought, and one for a paste however many reads it takes.
  if (dropped_with_bell && !paste_dropped_) beep();
  paste_dropped_ = (dropped_with_bell || paste_dropped_) && decoder_.pasting();
  return delivered;
}

void TerminalFront::wait_for_input(int timeout_ms) {
  if (!started() || !m_) return;
  handle_signals();
  flush();
  run_when_shown();
  const std::int64_t start = monotonic_ms();
  for (;;) {
    // A write that waited may have taken the pipe's wake-up: the flags count, not the pipe.
    handle_signals();
    end_if_asked();
    const std::int64_t now = monotonic_ms();
    int wait_ms = -1;
    if (timeout_ms >= 0)
      wait_ms = static_cast<int>(std::max<std::int64_t>(0, start + timeout_ms - now));
    const int esc_ms = decoder_.poll_timeout(now);
    if (esc_ms >= 0 && (wait_ms < 0 || esc_ms < wait_ms)) wait_ms = esc_ms;

    pollfd p[2] = {{tty_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
    const int ready = ::poll(p, 2, wait_ms);
    const std::int64_t after = monotonic_ms();
    if (ready < 0 && errno != EINTR) throw FatalExit{"", 1};
    if (ready > 0 && (p[1].revents & POLLIN)) drain_wake_pipe();
    handle_signals();
    end_if_asked();
    if (ready > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!read_tty(after)) {
        stop();
        throw platform::TerminalGone{0};
      }
    }
    decoder_.tick(after);
    const bool delivered = deliver();
    if (delivered) return;
    if (timeout_ms >= 0 && after - start >= timeout_ms) return;
  }
}

void TerminalFront::set_clipboard(std::string_view utf8_text) {
  if (!started()) return;
  const std::string sequence = clipboard_sequence(utf8_text);
  if (!sequence.empty()) write_all(sequence);
}

void TerminalFront::beep() {
  if (!started()) return;
  flush();
  write_all("\a");
}

}  // namespace weza::terminal
