// The real weza on a terminal that takes no output: it never blocks in write() for good. The
// test is the terminal and stops reading, so that a frame backs up (SIGWINCH asks for whole
// frames); then
// - CTRL+Z, and CTRL+S in the cooked window while weza is stopped (output stopped by flow
//   control, as a flood of random keys did once): after SIGCONT weza sets raw mode up again,
//   flow control off, the output flows and it draws its screen;
// - SIGTERM: weza ends through its loop, the unsaved sheet in .save, though the terminal takes
//   neither the restore nor the farewell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "sheet/sheet_format.hpp"
#include "support/pty_job.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

constexpr std::string_view kSetUp = "\x1b[?1049h";         // the alternate screen: program mode
constexpr std::string_view kLeft = "\x1b[?1049l";          // the normal screen back: restored
constexpr std::string_view kWelcome = "guten Tag !";       // drawn on the welcome screen
constexpr std::string_view kWholeFrame = "\x1b[H\x1b[2J";  // a frame that draws every cell

PtyJobSetup weza_in(const TempDir& dir) {
  return {{WEZA_BINARY_DIR "/weza"},
          {"TERM=xterm-256color", "HOME=" + dir.path, "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
           "WEZA_MOUSE=0"},
          dir.path};
}

// Asks for whole frames until the terminal, which reads nothing now, holds far more than it
// takes: weza is left in the middle of writing one.
void back_up_the_output(PtyJob& job) {
  for (int i = 0; i < 100; ++i) {
    ::kill(job.pid(), SIGWINCH);
    ::usleep(5000);
  }
  ::usleep(200000);
}

TEST(TerminalStall, ACtrlSWhileStoppedDoesNotHoldTheProgramAfterTheContinue) {
  TempDir dir;
  PtyJob job(weza_in(dir));
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until(kWelcome, 0, 10000));
  back_up_the_output(job);
  // A stop while a frame waits (CTRL+Z is the program's undo: the stop comes from outside, as
  // kill -TSTP sends it); the terminal reads again, and weza leaves its screen and stops.
  std::size_t mark = job.output().size();
  ::kill(job.pid(), SIGTSTP);
  ASSERT_TRUE(job.wait_for_state('T', true, 10000)) << "weza did not stop: " << job.state();
  EXPECT_TRUE(job.read_until(kLeft, mark, 5000)) << "the screen was not restored";
  EXPECT_NE(job.settings().c_lflag & ICANON, 0u) << "not in cooked mode while stopped";
  // The shell's settings, flow control on: CTRL+S stops the terminal's output.
  job.type("\x13");
  job.read_now();
  mark = job.output().size();
  ::kill(job.pid(), SIGCONT);
  EXPECT_TRUE(job.read_until(kSetUp, mark, 10000)) << "weza did not set its screen up again";
  EXPECT_TRUE(job.read_until(kWholeFrame, mark, 10000)) << "weza did not draw its screen again";
  const termios raw = job.settings();
  EXPECT_EQ(raw.c_lflag & ICANON, 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | IXOFF | IXANY), 0u) << "flow control in raw mode";
  // And it goes on: CTRL+S is a key now, and SIGTERM ends it as always.
  job.type("\x13");
  ::kill(job.pid(), SIGTERM);
  const auto status = job.wait_for_end(true, 10000);
  ASSERT_TRUE(status) << "weza did not end after SIGTERM; state " << job.state();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM) << *status;
}

TEST(TerminalStall, SigtermWhileTheTerminalTakesNothingEndsWithTheSheetSaved) {
  TempDir dir;
  PtyJob job(weza_in(dir));
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until(kWelcome, 0, 10000));
  job.type("x");  // past the welcome screen
  ASSERT_TRUE(job.read_until("RECHNEN", 0, 10000));
  const std::size_t mark = job.output().size();
  job.type("7+8 =");
  ASSERT_TRUE(job.read_until("=", mark, 10000));
  job.read_for(300);  // the last keys drawn
  back_up_the_output(job);
  ::kill(job.pid(), SIGTERM);
  const auto status = job.wait_for_end(false, 20000);
  ASSERT_TRUE(status) << "weza did not end; state " << job.state();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM) << *status;
  ASSERT_TRUE(dir.exists("weza.save"));
  const auto texts = sheet::plain_load_texts(sheet::decode_sheet_items(dir.read("weza.save")));
  EXPECT_NE(texts.calc.find("7+8 ="), std::string::npos);
}

}  // namespace
}  // namespace weza::test
