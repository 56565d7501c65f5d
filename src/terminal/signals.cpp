// Signal handlers of the terminal front and the process-wide state they need.
#include "terminal/signals.hpp"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstddef>

#include "platform/posix_io.hpp"

namespace weza::terminal::signals {

namespace {

// Written by install() before any handler can run, read by the handlers.
struct State {
  int tty_fd = -1;
  int wake_fd = -1;
  termios saved{};
  char restore_bytes[1024]{};
  std::size_t restore_len = 0;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t ending = 0;  // the signal that asked the program to end
  volatile sig_atomic_t ending_unread = 0;
  bool installed = false;
};

State& state() {
  static State s;
  return s;
}

// The signals that ask the program to end: it leaves through its main loop, so that unsaved
// work is written first. A second one before it has done so ends it at once.
constexpr std::array<int, 4> kAskToEnd = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array<int, 3> kOthers = {SIGTSTP, SIGCONT, SIGWINCH};

// How long the restore bytes may wait for a terminal that takes no output (nobody reads it, or a
// CTRL+S stopped it): long enough for a slow line to drain, short enough that a stop or an ending
// signal is never held up for good.
constexpr long kRestoreWaitMs = 1000;

long now_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);  // async-signal-safe
  return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool asks_to_end(int sig) {
  for (int s : kAskToEnd)
    if (s == sig) return true;
  return false;
}

struct Saved {
  std::array<struct sigaction, NSIG> actions{};
  std::array<bool, NSIG> kept{};
};
Saved& saved_actions() {
  static Saved s;
  return s;
}

template <class Fn>
void for_each_handled(Fn fn) {
  for (int sig : platform::ending_signals())
    if (sig > 0 && sig < NSIG) fn(sig);
  for (int sig : kOthers) fn(sig);
}

void wake() {
  const State& s = state();
  if (s.wake_fd < 0) return;
  const char b = 0;
  [[maybe_unused]] ssize_t n = ::write(s.wake_fd, &b, 1);  // a full pipe already wakes
}

void on_leave(int sig) {
  const int saved_errno = errno;
  restore();
  // SA_RESETHAND put the default action back; SA_NODEFER lets it act at once.
  ::raise(sig);
  errno = saved_errno;
}

void set_handler(int sig, void (*fn)(int), int flags);

// The signal once more with its default action, let through at once although its handler runs.
void act_by_default(int sig) {
  set_handler(sig, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
}

void on_ask_to_end(int sig) {
  const int saved_errno = errno;
  State& s = state();
  if (s.ending != 0) {
    // The program did not get round to the first one: end now, by the default action.
    restore();
    act_by_default(sig);
  } else {
    s.ending = sig;
    s.ending_unread = 1;
    wake();
  }
  errno = saved_errno;
}

void on_stop(int sig);

void set_handler(int sig, void (*fn)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  ::sigaction(sig, &sa, nullptr);
}

void on_stop(int sig) {
  const int saved_errno = errno;
  restore();
  act_by_default(sig);  // stops here until SIGCONT
  set_handler(sig, on_stop, SA_RESTART);
  state().resumed = 1;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  state().resumed = 1;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  state().resized = 1;
  wake();
  errno = saved_errno;
}

}  // namespace

void install(int tty_fd, int wake_fd, const termios& saved, std::string_view restore_bytes) {
  State& s = state();
  s.tty_fd = tty_fd;
  s.wake_fd = wake_fd;
  s.saved = saved;
  s.restore_len =
      restore_bytes.size() < sizeof s.restore_bytes ? restore_bytes.size() : sizeof s.restore_bytes;
  memcpy(s.restore_bytes, restore_bytes.data(), s.restore_len);
  s.resized = 0;
  s.resumed = 0;
  s.active = 1;
  s.ending = 0;
  s.ending_unread = 0;
  Saved& old = saved_actions();
  for_each_handled([&](int sig) {
    old.kept[static_cast<std::size_t>(sig)] =
        ::sigaction(sig, nullptr, &old.actions[static_cast<std::size_t>(sig)]) == 0;
  });
  // Every signal whose default action ends the process restores the terminal first; SIGXFSZ
  // too, since the writes of a save or a printout hold it and take it as a full disk.
  for (int sig : platform::ending_signals()) {
    if (sig <= 0 || sig >= NSIG) continue;
    if (asks_to_end(sig))
      set_handler(sig, on_ask_to_end, SA_RESTART);
    else
      set_handler(sig, on_leave, SA_RESETHAND | SA_NODEFER);
  }
  set_handler(SIGTSTP, on_stop, SA_RESTART);
  set_handler(SIGCONT, on_continue, SA_RESTART);
  set_handler(SIGWINCH, on_resize, SA_RESTART);
  s.installed = true;
}

void uninstall() {
  State& s = state();
  if (!s.installed) return;
  const Saved& old = saved_actions();
  for_each_handled([&](int sig) {
    if (old.kept[static_cast<std::size_t>(sig)])
      ::sigaction(sig, &old.actions[static_cast<std::size_t>(sig)], nullptr);
  });
  s.installed = false;
  s.wake_fd = -1;
}

void set_active() {
  state().active = 1;
}

bool active() {
  return state().active != 0;
}

void restore() {
  State& s = state();
  if (!s.active) return;
  s.active = 0;
  std::size_t done = 0;
  const long give_up = now_ms() + kRestoreWaitMs;
  bool room_promised = false;  // poll saw room, yet the last write took nothing
  while (done < s.restore_len) {
    const ssize_t n = ::write(s.tty_fd, s.restore_bytes + done, s.restore_len - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      room_promised = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A full or stopped terminal (the tty is non-blocking) gets its bounded wait; anything else
    // means it is gone, and there is nothing left to restore on it.
    const long left = give_up - now_ms();
    if (n == 0 || errno != EAGAIN || left <= 0) break;
    const int step_ms = static_cast<int>(left < 20 ? left : 20);
    if (room_promised) {
      // A tty whose output is stopped reports room all the same: then only time passes.
      ::poll(nullptr, 0, step_ms);
      room_promised = false;
    } else {
      pollfd p{s.tty_fd, POLLOUT, 0};
      room_promised = ::poll(&p, 1, step_ms) > 0;
    }
  }
  // The termios at once: output processing happened as the bytes were written, so nothing needs
  // to drain first.
  ::tcsetattr(s.tty_fd, TCSANOW, &s.saved);
  ::tcflush(s.tty_fd, TCIFLUSH);
}

bool take_resized() {
  State& s = state();
  if (!s.resized) return false;
  s.resized = 0;
  return true;
}

int take_ending() {
  State& s = state();
  if (!s.ending_unread) return 0;
  s.ending_unread = 0;
  return s.ending;
}

bool ending_pending() {
  return state().ending_unread != 0;
}

bool take_resumed() {
  State& s = state();
  if (!s.resumed) return false;
  s.resumed = 0;
  return true;
}

}  // namespace weza::terminal::signals
