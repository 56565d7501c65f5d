// The terminal front on something that is no terminal it can have: start() ends with the
// program's own message and status 1 (FatalExit), leaves no descriptor open and no handler
// installed, and the front stays stopped. The whole program without a terminal is
// tests/tmux/no_terminal.sh.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "core/fault.hpp"
#include "terminal/terminal_front.hpp"

namespace weza::test {
namespace {

int open_descriptors() {
  int n = 0;
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return -1;
  while (const dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
  ::closedir(d);
  return n;
}

void (*handler_of(int sig))(int) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST(TerminalFrontStart, WithoutATerminalItIsTheProgramsMessage) {
  struct Case {
    const char* what;
    const char* path;
  } cases[] = {
      {"cannot be opened", "/nonexistent/tty"},
      {"not a terminal", "/dev/null"},
      {"a file", "/proc/self/status"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = open_descriptors();
    const auto term_handler = handler_of(SIGTERM), stop_handler = handler_of(SIGTSTP);
    terminal::TerminalFront front(terminal::ColourMode::Ansi16, platform::MouseReporting::Off);
    int status = -1;
    std::string message;
    try {
      front.start(c.path);
    } catch (const FatalExit& fatal) {
      status = fatal.status;
      message = fatal.message_utf8;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, "WEZA braucht ein Terminal.");
    EXPECT_FALSE(front.started());
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(handler_of(SIGTERM), term_handler);
    EXPECT_EQ(handler_of(SIGTSTP), stop_handler);
  }
}

}  // namespace
}  // namespace weza::test
