// A program on a pseudo-terminal of its own, as a job of a shell (see pty_job.hpp).
#include "support/pty_job.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace weza::test {

namespace {

// What a terminal answers to the front's start-up queries: synchronized output known and reset,
// a VT220-class device, the cursor one cell right of the top left (box glyphs are one column).
struct Reply {
  std::string_view query, answer;
};
constexpr Reply kReplies[] = {
    {"\x1b[?2026$p", "\x1b[?2026;2$y"},
    {"\x1b[c", "\x1b[?62c"},
    {"\x1b[?6n", "\x1b[1;2R"},
};

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One deadline covers all the partial reads, so timeout_ms bounds the whole value and not each
// piece. A closed pipe with bytes still missing gives false at once, without waiting for the
// deadline.
bool read_exactly(int fd, void* out, std::size_t size, int timeout_ms) {
  auto* p = static_cast<char*>(out);
  const std::int64_t until = now_ms() + timeout_ms;
  while (size > 0) {
    pollfd pf{fd, POLLIN, 0};
    const std::int64_t left = until - now_ms();
    if (left <= 0 || ::poll(&pf, 1, static_cast<int>(left)) <= 0) return false;
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Runs in the forked child and never returns: exit status 126 means dir could not be entered, 127
// that execve failed. The process group has to exist before tcsetpgrp can put it in the
// foreground.
[[noreturn]] void run_program(int slave, char* const* argv, char* const* env, const char* dir) {
  ::setpgid(0, 0);
  // Into the foreground, as a shell puts a job there.
  ::signal(SIGTTOU, SIG_IGN);
  ::tcsetpgrp(slave, ::getpid());
  ::signal(SIGTTOU, SIG_DFL);
  // A signal mask survives execve, so signals blocked in the test process would stay blocked in
  // the program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
  ::syscall(SYS_close_range, 3U, ~0U, 0U);
  if (::chdir(dir) != 0) ::_exit(126);
  ::execve(argv[0], argv, env);
  ::_exit(127);
}

}  // namespace

// Any failure on the way returns early instead of throwing and leaves pid_ at -1, which pid()
// shows to the caller.
PtyJob::PtyJob(const PtyJobSetup& setup) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
  slave_path_ = ::ptsname(master_);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  before_ = settings();
  // Everything the children need is made before the fork.
  std::vector<char*> argv, env;
  // The pointers lead into setup's own strings; the fork copies that memory, so they hold in the
  // children too. Both arrays need the closing null that execve looks for.
  for (const auto& a : setup.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : setup.env) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return;
  leader_ = ::fork();
  if (leader_ == 0) {
    // The session leader: its terminal is the slave, and it waits for the program like a shell
    // that does nothing else.
    ::close(report[0]);
    ::close(master_);
    ::setsid();
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // comes first.
    const int slave = ::open(slave_path_.c_str(), O_RDWR);
    ::ioctl(slave, TIOCSCTTY, 0);
    // Set before the second fork, so the program finds 25 rows and 80 columns from its first look.
    const winsize size{25, 80, 0, 0};
    ::ioctl(slave, TIOCSWINSZ, &size);
    const pid_t program = ::fork();
    if (program == 0) run_program(slave, argv.data(), env.data(), setup.dir.c_str());
    ::setpgid(program, program);
    // The pid goes out while the program may still be short of its execve, so a valid pid() does
    // not mean that the program's own code runs yet.
    [[maybe_unused]] ssize_t n = ::write(report[1], &program, sizeof program);
    int status = 0;
    // Without WUNTRACED this returns only when the program has ended; a mere stop sends no status
    // to the test.
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    n = ::write(report[1], &status, sizeof status);
    ::_exit(0);
  }
  ::close(report[1]);
  report_fd_ = report[0];
  // The test's copy of the write end is closed by now, so a leader that dies early shows as end of
  // file here rather than as a full ten-second wait.
  if (!read_exactly(report_fd_, &pid_, sizeof pid_, 10000)) pid_ = -1;
}

PtyJob::~PtyJob() {
  // The program goes first, because the leader exits only after it. With status_ set the pid has
  // been reaped and may belong to another process, so it gets no signal.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    wait_for_end(true, 10000);
  }
  if (leader_ > 0) {
    int status = 0;
    while (::waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (report_fd_ >= 0) ::close(report_fd_);
  if (master_ >= 0) ::close(master_);
}

// Opens the slave anew for each look; O_NOCTTY keeps it from becoming the test's own controlling
// terminal. If it cannot be opened, the result is all zeros.
termios PtyJob::settings() const {
  termios t{};
  const int fd = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::tcgetattr(fd, &t);
    ::close(fd);
  }
  return t;
}

void PtyJob::set_settings(const termios& t) {
  const int fd = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  ::tcsetattr(fd, TCSANOW, &t);
  ::close(fd);
}

// The master is non-blocking, so a full input queue gives EAGAIN and the loop polls and tries
// again, for as long as the program takes nothing. Other errors drop the rest of the bytes
// silently.
void PtyJob::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    } else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    }
  }
}

void PtyJob::read_now() {
  char buf[65536];
  const std::size_t before = output_.size();
  for (;;) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // EAGAIN: nothing more now; EIO: the terminal has no program left
  }
  answer_queries(before);
}

void PtyJob::answer_queries(std::size_t from) {
  // In the order the queries came, as a terminal answers them: the front takes a cursor report
  // that comes after the device attributes for a key. A query cut in two by the reads is
  // answered once whole.
  std::size_t longest = 0;
  for (const Reply& r : kReplies) longest = std::max(longest, r.query.size());
  // Steps back by one byte less than the longest query, to find one whose start came with an
  // earlier read. With 100 bytes answered and a longest query of 9, the scan begins at 92: a query
  // from there ends with byte 100, the first new one.
  std::size_t at = std::min(from, answered_);
  at = at >= longest ? at - longest + 1 : 0;
  for (; at < output_.size(); ++at) {
    for (const Reply& r : kReplies) {
      // Queries that end within the answered part are skipped, or the step back would answer them
      // twice. With answered_ at 100, a 3-byte query at 97 is old and one at 98 is new.
      if (at + r.query.size() > answered_ && output_.compare(at, r.query.size(), r.query) == 0 &&
          at + r.query.size() <= output_.size()) {
        type(r.answer);
        break;
      }
    }
  }
  answered_ = output_.size();
}

void PtyJob::read_for(int ms) {
  const std::int64_t until = now_ms() + ms;
  for (std::int64_t left = ms; left > 0; left = until - now_ms()) {
    read_now();
    pollfd p{master_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 50)));
  }
  read_now();
}

// The deadline is looked at only after a whole quiet_ms of reading, so the call can overrun
// timeout_ms by about that much.
void PtyJob::read_until_quiet(int quiet_ms, int timeout_ms) {
  const std::int64_t until = now_ms() + timeout_ms;
  std::size_t before = output_.size();
  for (;;) {
    read_for(quiet_ms);
    if (output_.size() == before || now_ms() >= until) return;
    before = output_.size();
  }
}

// Searches all the output gathered so far, so a needle split over two reads is found, and one
// already there counts even with a timeout of 0.
bool PtyJob::read_until(std::string_view needle, std::size_t from, int timeout_ms) {
  const std::int64_t until = now_ms() + timeout_ms;
  for (;;) {
    read_now();
    if (output_.find(needle, from) != std::string::npos) return true;
    const std::int64_t left = until - now_ms();
    if (left <= 0) return false;
    pollfd p{master_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 50)));
  }
}

char PtyJob::state() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string stat = ss.str();
  // The program name stands in parentheses and may itself hold spaces or a ')', so the last ')' is
  // the one that ends it: in "42 (a) b) S 1" the state is the S two places on.
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

bool PtyJob::wait_for_state(char want, bool read, int timeout_ms) {
  const std::int64_t until = now_ms() + timeout_ms;
  for (;;) {
    if (read) read_now();
    if (state() == want) return true;
    if (now_ms() >= until) return false;
    ::poll(nullptr, 0, 10);
  }
}

std::optional<int> PtyJob::wait_for_end(bool read, int timeout_ms) {
  // The leader sends the status just once, so it is kept for later calls.
  if (status_) return status_;
  const std::int64_t until = now_ms() + timeout_ms;
  for (;;) {
    if (read) read_now();
    int status = 0;
    if (read_exactly(report_fd_, &status, sizeof status, 20)) {
      status_ = status;
      // Collects what the program wrote between the last read and its end.
      if (read) read_now();
      return status_;
    }
    if (now_ms() >= until) return std::nullopt;
  }
}

}  // namespace weza::test
