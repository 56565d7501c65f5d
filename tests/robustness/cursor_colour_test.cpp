// The real weza on a terminal of its own gives the cursor its colour (OSC 12) when it sets the
// terminal up and gives the terminal's colour back (OSC 112) on every way out: the quit, a stop
// (and sets it again on the continue), a hang-up, SIGTERM and a signal that ends the process at
// once. Where TERM names a terminal that would print the sequence, neither comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/occurrences.hpp"
#include "support/pty_job.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

constexpr std::string_view kColourSet = "\x1b]12;";
constexpr std::string_view kColourReset = "\x1b]112\x1b\\";
constexpr std::string_view kLeft = "\x1b[?1049l";  // the normal screen back: restored
constexpr std::string_view kWelcome = "guten Tag !";

PtyJobSetup weza_in(const TempDir& dir, const std::string& term) {
  return {
      {WEZA_BINARY_DIR "/weza"},
      {"TERM=" + term, "HOME=" + dir.path, "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "WEZA_MOUSE=0"},
      dir.path};
}

// Whether, at this point of the output, the terminal has its own cursor colour back: each
// colour set was followed by its reset, and the last reset came with the restore.
::testing::AssertionResult colour_given_back(std::string_view out) {
  const std::size_t sets = occurrences(out, kColourSet), resets = occurrences(out, kColourReset);
  if (sets == 0) return ::testing::AssertionFailure() << "the cursor colour was never set";
  if (resets != sets)
    return ::testing::AssertionFailure() << sets << " colour sets, " << resets << " resets";
  if (out.rfind(kColourReset) < out.rfind(kColourSet))
    return ::testing::AssertionFailure() << "the last set came after the last reset";
  if (out.rfind(kLeft) == std::string_view::npos || out.rfind(kLeft) < out.rfind(kColourReset))
    return ::testing::AssertionFailure() << "the reset came after the screen was left";
  return ::testing::AssertionSuccess();
}

struct WayOut {
  const char* name;
  std::function<void(PtyJob&)> leave;
  int exit_code;   // with exit_code -1: ended by the signal
  int end_signal;  // ... this one
};

void PrintTo(const WayOut& w, std::ostream* os) {
  *os << w.name;
}

class CursorColourWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(CursorColourWayOut, GivesTheTerminalItsColourBack) {
  const WayOut& w = GetParam();
  TempDir dir;
  PtyJob job(weza_in(dir, "xterm-256color"));
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until(kWelcome, 0, 10000));
  EXPECT_EQ(occurrences(job.output(), kColourSet), 1u);
  EXPECT_NE(job.output().find("\x1b]12;rgb:ff/ff/55\x1b\\"), std::string::npos);
  w.leave(job);
  const auto status = job.wait_for_end(true, 20000);
  ASSERT_TRUE(status) << "weza did not end; state " << job.state();
  if (w.exit_code >= 0) {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == w.exit_code) << *status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == w.end_signal) << *status;
  }
  EXPECT_TRUE(colour_given_back(job.output()));
}

void quit(PtyJob& job) {
  job.type("x");  // past the welcome screen
  ASSERT_TRUE(job.read_until("RECHNEN", 0, 10000));
  const std::size_t mark = job.output().size();
  job.type("\x1b");
  ASSERT_TRUE(job.read_until("verlassen", mark, 10000));
  job.type("J\r");
}

void send(PtyJob& job, int sig) {
  job.type("x");
  ASSERT_TRUE(job.read_until("RECHNEN", 0, 10000));
  job.type("7+8 =");  // unsaved work: a hang-up or SIGTERM writes it first
  job.read_for(200);
  ::kill(job.pid(), sig);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CursorColourWayOut,
    ::testing::Values(WayOut{"Quit", quit, 0, 0},
                      WayOut{"HangUp", [](PtyJob& j) { send(j, SIGHUP); }, 128 + SIGHUP, 0},
                      WayOut{"Sigterm", [](PtyJob& j) { send(j, SIGTERM); }, 128 + SIGTERM, 0},
                      WayOut{"EndingSignal", [](PtyJob& j) { send(j, SIGUSR1); }, -1, SIGUSR1},
                      WayOut{"Crash", [](PtyJob& j) { send(j, SIGSEGV); }, -1, SIGSEGV}),
    [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

TEST(CursorColour, AStopGivesItBackAndTheContinueSetsItAgain) {
  TempDir dir;
  PtyJob job(weza_in(dir, "xterm-256color"));
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until(kWelcome, 0, 10000));
  job.type("x");
  ASSERT_TRUE(job.read_until("RECHNEN", 0, 10000));
  std::size_t mark = job.output().size();
  ::kill(job.pid(), SIGTSTP);
  ASSERT_TRUE(job.wait_for_state('T', true, 10000)) << "weza did not stop: " << job.state();
  ASSERT_TRUE(job.read_until(kLeft, mark, 5000)) << "the screen was not restored";
  EXPECT_TRUE(colour_given_back(job.output()));
  mark = job.output().size();
  ::kill(job.pid(), SIGCONT);
  ASSERT_TRUE(job.read_until(kColourSet, mark, 10000)) << "the colour was not set again";
  EXPECT_EQ(occurrences(job.output(), kColourSet), occurrences(job.output(), kColourReset) + 1);
  ::kill(job.pid(), SIGTERM);
  ASSERT_TRUE(job.wait_for_end(true, 10000));
  EXPECT_TRUE(colour_given_back(job.output()));
  EXPECT_EQ(occurrences(job.output(), kColourSet), 2u);
}

TEST(CursorColour, NoneOnTheLinuxConsoleNorWithoutColours) {
  for (const char* term : {"linux", "rxvt-unicode-256color", "dumb"}) {
    TempDir dir;
    PtyJob job(weza_in(dir, term));
    ASSERT_GT(job.pid(), 0);
    ASSERT_TRUE(job.read_until(kWelcome, 0, 10000)) << term;
    ::kill(job.pid(), SIGTERM);
    ASSERT_TRUE(job.wait_for_end(true, 10000)) << term;
    EXPECT_EQ(job.output().find("\x1b]12"), std::string::npos) << term;
    EXPECT_EQ(job.output().find("\x1b]112"), std::string::npos) << term;
    EXPECT_NE(job.output().find(kLeft), std::string::npos) << term;
  }
}

}  // namespace
}  // namespace weza::test
