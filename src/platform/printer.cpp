// The printer devices: the printer file (drucker.txt) and the printer command (WEZA_PRINTER).
#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "platform/posix_io.hpp"

namespace weza::platform {

namespace {

int left_ms(std::int64_t deadline_ms) {
  return static_cast<int>(std::max<std::int64_t>(0, deadline_ms - monotonic_ms()));
}

// Writes bytes into the command's pipe, waiting at most until the deadline; returns 0 or errno.
int feed_pipe(int fd, std::string_view bytes, std::int64_t deadline_ms) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return errno;  // EPIPE: the command stopped reading
    if (left_ms(deadline_ms) == 0) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, left_ms(deadline_ms));
  }
  return 0;
}

// Waits for the command to end, at most until the deadline (it is killed then); true when it
// ended with status 0.
bool command_succeeded(pid_t pid, std::int64_t deadline_ms) {
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0 && errno != EINTR) return false;
    if (left_ms(deadline_ms) == 0) break;
    ::poll(nullptr, 0, std::min(20, left_ms(deadline_ms)));  // a child has no descriptor to poll
  }
  ::kill(-pid, SIGKILL);  // the command's whole process group, which the shell started
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

// The command gets its input and the two outputs and nothing else: no descriptor the program
// holds, nor one the program was handed at its start without close-on-exec.
void close_all_but_the_standard_three() {
#ifdef SYS_close_range
  if (::syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
#endif
  const long open_max = ::sysconf(_SC_OPEN_MAX);
  for (long fd = 3; fd < (open_max > 0 ? open_max : 1024); ++fd) ::close(static_cast<int>(fd));
}

[[noreturn]] void child_runs(const std::string& command, int read_fd) {
  ::setpgid(0, 0);
  // The program's handlers (which restore the terminal) are not the command's: default actions
  // first, then the signals the printout held are let through.
  for (int sig : ending_signals()) ::signal(sig, SIG_DFL);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::dup2(read_fd, STDIN_FILENO);
  // The printer command's own messages would land on the program's screen.
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (null_fd >= 0) {
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(null_fd, STDERR_FILENO);
  }
  close_all_but_the_standard_three();
  ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

}  // namespace

std::string printout_bytes(const std::vector<std::string>& cp437_lines) {
  std::string bytes;
  for (const auto& line : cp437_lines) {
    bytes += cp437::to_utf8(line);
    bytes += "\r\n";
  }
  return bytes;
}

void FilePrinter::print_line(std::string_view cp437_line) {
  print_lines({std::string(cp437_line)});
}

void FilePrinter::print_lines(const std::vector<std::string>& cp437_lines) {
  const std::string bytes = printout_bytes(cp437_lines);
  const HeldSignals held;  // a file size limit is a full disk here
  // Without O_NONBLOCK a FIFO nobody reads would stop the program for good.
  struct stat st {};
  OpenedFile file = open_regular_file(
      path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666, st);
  if (!file.fd.is_open()) throw_fault(err::kDeviceFault);
  int failure = write_all(file.fd.get(), bytes);
  // A printout is on paper whole or not at all: what part of it fitted goes again.
  if (failure != 0) {
    while (::ftruncate(file.fd.get(), st.st_size) != 0 && errno == EINTR) {
    }
  }
  if (const int closed = file.fd.close(); failure == 0) failure = closed;
  if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG) throw_fault(err::kOutOfPaper);
  if (failure != 0) throw_fault(err::kDeviceIo);
}

void CommandPrinter::print_line(std::string_view cp437_line) {
  print_lines({std::string(cp437_line)});
}

void CommandPrinter::print_lines(const std::vector<std::string>& cp437_lines) {
  const std::string bytes = printout_bytes(cp437_lines);
  const HeldSignals held;  // SIGPIPE from a command that stops reading is a failed printout
  const std::int64_t deadline = monotonic_ms() + limit_ms_;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw_fault(err::kDeviceFault);
  UniqueFd read_end(fds[0]), write_end(fds[1]);
  const pid_t pid = ::fork();
  if (pid < 0) throw_fault(err::kDeviceFault);
  if (pid == 0) child_runs(command_, read_end.get());
  read_end.close();
  ::fcntl(write_end.get(), F_SETFL, ::fcntl(write_end.get(), F_GETFL) | O_NONBLOCK);
  const int failure = feed_pipe(write_end.get(), bytes, deadline);
  write_end.close();  // the end of the printout
  const bool ok = command_succeeded(pid, failure == 0 ? deadline : monotonic_ms());
  if (failure != 0 || !ok) throw_fault(err::kDeviceFault);
}

std::unique_ptr<Printer> printer_from_environment(std::string file_path) {
  const char* command = std::getenv("WEZA_PRINTER");
  if (command != nullptr &&
      std::string_view(command).find_first_not_of(" \t") != std::string_view::npos)
    return std::make_unique<CommandPrinter>(command);
  return std::make_unique<FilePrinter>(std::move(file_path));
}

}  // namespace weza::platform
