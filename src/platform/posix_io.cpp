// Small POSIX helpers shared by the file services, the printer devices and the signal handling.
#include "platform/posix_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>
#include <vector>

namespace weza::platform {

// The self check matters: without it, close() would close the descriptor and release() would then
// hand back -1. An error from closing the old descriptor is dropped here, so call close() first
// where it counts.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  // release() sets fd_ to -1 before the system call, so a second close() or the destructor cannot
  // close a number that another open has since been given.
  const int closed = ::close(release());
  return closed == 0 || errno == EINTR ? 0 : errno;
}

int write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A short write moves the start on: if 4 of 10 bytes went, the next call offers the 6 from
    // offset 4.
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

namespace {

// Does nothing, but has to be installed: an ignored SIGALRM would not interrupt a write, and the
// default action would end the process.
void on_alarm(int) {}

// Splits because tv_usec must stay below a million: 1500 ms becomes 1 s and 500000 µs.
timeval as_timeval(int ms) {
  return timeval{ms / 1000, static_cast<suseconds_t>(ms % 1000) * 1000};
}

}  // namespace

int write_all_within(int fd, std::string_view bytes, int limit_ms) {
  struct sigaction interrupt {
  }, old_action{};
  interrupt.sa_handler = on_alarm;
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = 0;  // no SA_RESTART: the alarm ends a write that waits
  ::sigaction(SIGALRM, &interrupt, &old_action);
  sigset_t alarm_only, old_mask;
  sigemptyset(&alarm_only);
  // The caller may have SIGALRM blocked, as HeldSignals does; it would then stay pending and never
  // wake the write.
  sigaddset(&alarm_only, SIGALRM);
  ::sigprocmask(SIG_UNBLOCK, &alarm_only, &old_mask);
  // Repeating, so that an alarm that came just before a write began is followed by another.
  constexpr int kRepeatMs = 100;
  // Interval first, then the first expiry. A first expiry of zero would leave the timer unarmed,
  // hence at least 1 ms.
  itimerval timer{as_timeval(kRepeatMs), as_timeval(limit_ms > 0 ? limit_ms : 1)};
  ::setitimer(ITIMER_REAL, &timer, nullptr);
  const std::int64_t deadline = monotonic_ms() + limit_ms;
  int failure = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN) {
      failure = errno;
      break;
    }
    // Reached only when a write took nothing, so even a limit of 0 gets one attempt.
    if (monotonic_ms() >= deadline) {
      failure = ETIMEDOUT;
      break;
    }
    if (n < 0 && errno == EAGAIN) ::usleep(10'000);  // a non-blocking descriptor that is full
  }
  // A zero timer disarms it. This comes before the old action returns, which a late alarm could
  // otherwise set off.
  const itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  ::sigaction(SIGALRM, &old_action, nullptr);
  return failure;
}

OpenedFile open_regular_file(const char* path, int flags, mode_t mode, struct stat& st) {
  // Close-on-exec always: the printer command gets none of the program's files.
  UniqueFd fd(::open(path, flags | O_CLOEXEC, mode));
  if (!fd.is_open()) return {UniqueFd(), errno};
  // Checks the descriptor, not the path, so the file examined is the one opened; fd closes itself
  // on this return.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {UniqueFd(), kNotRegularFile};
  return {std::move(fd), 0};
}

int lock_file(int fd, FileLock kind, int wait_ms) {
  // LOCK_NB makes flock return at once, leaving the waiting to the deadline below; a wait_ms of 0
  // means a single try.
  const int operation = (kind == FileLock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  const std::int64_t deadline = monotonic_ms() + wait_ms;
  for (;;) {
    if (::flock(fd, operation) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return 0;  // no locks on this file system
    if (monotonic_ms() >= deadline) return EWOULDBLOCK;
    ::poll(nullptr, 0, 10);  // a write in place of the largest sheet takes some milliseconds
  }
}

std::int64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // 12 s and 345678901 ns give 12345. Widening before the multiplication keeps a narrow time_t
  // from overflowing.
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

namespace {

constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

std::vector<int> make_ending_signals() {
  std::vector<int> out = {
      SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
      SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGPOLL
      SIGPOLL,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
#ifdef SIGLOST
      SIGLOST,
#endif
#ifdef SIGEMT
      SIGEMT,
#endif
  };
#ifdef SIGRTMIN
  // The bounds may be known only at run time, so the list is built by a function.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) out.push_back(sig);
#endif
  return out;
}

}  // namespace

std::span<const int> ending_signals() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<int> list = make_ending_signals();
  return list;
}

bool is_fault_signal(int sig) {
  for (int s : kFaultSignals)
    if (s == sig) return true;
  return false;
}

HeldSignals::HeldSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : ending_signals())
    if (!is_fault_signal(sig)) sigaddset(&set, sig);
  // SIGTSTP stops rather than ends the program, so ending_signals() lacks it.
  sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_BLOCK, &set, &old_);
}

HeldSignals::~HeldSignals() {
  // The signals the writes raised themselves are taken, unless they were held before.
  for (int sig : {SIGXFSZ, SIGPIPE}) {
    sigset_t pending;
    sigemptyset(&pending);
    // A signal already blocked before this object belongs to an outer holder and stays pending for
    // it.
    if (::sigpending(&pending) != 0 || sigismember(&pending, sig) != 1 ||
        sigismember(&old_, sig) == 1)
      continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    // A zero timeout takes the pending signal without waiting. It must be gone before the old mask
    // returns, or it would be delivered then.
    const timespec now{};
    ::sigtimedwait(&one, nullptr, &now);
  }
  ::sigprocmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace weza::platform
