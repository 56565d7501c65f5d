// Small POSIX helpers shared by the file services, the printer devices and the signal handling:
// the owner of a descriptor, whole writes, the advisory file lock, the lists of signals that end
// the program, and holding those signals while a file is half written.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace weza::platform {

// Owns one open file descriptor and closes it when it goes, however its scope is left (a
// failure, memory running out while a buffer grows).
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd() { close(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes it now: 0, or the errno value of a close that failed. EINTR is no failure: the
  // descriptor is gone then all the same.
  int close();
  // Gives the descriptor up without closing it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// A descriptor just opened, or why there is none.
inline constexpr int kNotRegularFile = -2;
struct OpenedFile {
  UniqueFd fd;
  int error = 0;  // when fd is not open: the errno value of the open, or kNotRegularFile
};

// Writes all of bytes to fd, retrying on EINTR and short writes; returns 0 or the errno value.
int write_all(int fd, std::string_view bytes);
// The same, given up after limit_ms (ETIMEDOUT): for the last words on standard output or error,
// which are mostly the terminal, and a terminal that takes nothing (nobody reads it, its output
// stopped) must not hold the program at its end for good. A repeating alarm ends a write that
// waits; SIGALRM is the program's own while this runs.
int write_all_within(int fd, std::string_view bytes, int limit_ms);

// Opens path with flags (and mode, when they create it) and reads its status into st. A
// directory, FIFO or device is closed again and reported as kNotRegularFile. Open with
// O_NONBLOCK: a FIFO nobody writes or reads would stop the program for good.
OpenedFile open_regular_file(const char* path, int flags, mode_t mode, struct stat& st);

// The advisory lock (flock) that keeps the program's readers from a file half written in place:
// a reader takes it shared, a write in place exclusive. Other programs are not bound by it.
enum class FileLock { Shared, Exclusive };
inline constexpr int kLockWaitMs = 5000;
// Takes the lock, waiting up to wait_ms for another holder to let go: 0, or EWOULDBLOCK when it
// is still held then. A file system that has no locks is no failure (0): nothing holds one there.
int lock_file(int fd, FileLock kind, int wait_ms = kLockWaitMs);

// Milliseconds of the monotonic clock, for deadlines.
std::int64_t monotonic_ms();

// Every signal a process can catch whose default action ends it, real-time signals included.
std::span<const int> ending_signals();
// The ending signals a fault of the program itself raises (SIGSEGV, SIGBUS, ...): blocking them
// is useless, since the kernel ends a process that faults with them blocked.
bool is_fault_signal(int sig);

// While a file is half written, the signals that end or stop the program wait: they are delivered
// the moment the object goes, that is once the file is whole or removed. A SIGXFSZ that the
// writes raised meanwhile is taken here, so that the file size limit is a failed write (EFBIG)
// and not the end of the program; SIGPIPE the same for a pipe whose reader went away.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_;
};

}  // namespace weza::platform
