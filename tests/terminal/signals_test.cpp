// The signal handling of the terminal front, in child processes (handlers are process-wide):
// a signal that asks the program to end only sets a flag the first time, and ends the process
// by its default action the second time; every other ending signal ends it at once.
#include "terminal/signals.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace weza::test {
namespace {

using namespace weza::terminal;

// Exit status codes of the child: what it saw before it ended on its own.
constexpr int kFlagSeen = 10;
constexpr int kNoFlag = 11;
constexpr int kSurvived = 12;

struct Raised {
  int sig;
  int times;
  bool by_signal;  // the child ended by the signal (else it exits with the code)
  int code;
};

// The case's test name: the signal and how often it comes.
std::string raised_name(const Raised& r) {
  return std::string(sigabbrev_np(r.sig)) + "Times" + std::to_string(r.times);
}

void PrintTo(const Raised& r, std::ostream* os) {
  *os << raised_name(r);
  if (r.by_signal)
    *os << " (ends by the signal)";
  else if (r.code == kFlagSeen)
    *os << " (sets the flag)";
  else
    *os << " (exits with " << r.code << ")";
}

int run_child(const Raised& r) {
  const pid_t child = ::fork();
  if (child == 0) {
    // No terminal: the restore writes and sets nothing; the flags work all the same.
    signals::install(-1, -1, termios{}, "");
    ::raise(r.sig);
    const int seen = signals::take_ending();
    for (int i = 1; i < r.times; ++i) ::raise(r.sig);
    if (r.times > 1) ::_exit(kSurvived);
    ::_exit(seen == r.sig ? kFlagSeen : kNoFlag);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

class EndingSignals : public ::testing::TestWithParam<Raised> {};

TEST_P(EndingSignals, FlagOrEndAsTheirKindAsks) {
  const int status = run_child(GetParam());
  if (GetParam().by_signal) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().sig);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals,
                         ::testing::Values(Raised{SIGTERM, 1, false, kFlagSeen},
                                           Raised{SIGHUP, 1, false, kFlagSeen},
                                           Raised{SIGINT, 1, false, kFlagSeen},
                                           Raised{SIGTERM, 2, true, 0}, Raised{SIGHUP, 3, true, 0},
                                           Raised{SIGUSR1, 1, true, 0}, Raised{SIGALRM, 1, true, 0},
                                           Raised{SIGPIPE, 1, true, 0}, Raised{SIGXFSZ, 1, true, 0},
                                           Raised{SIGPROF, 1, true, 0}),
                         [](const auto& info) { return raised_name(info.param); });

}  // namespace
}  // namespace weza::test
