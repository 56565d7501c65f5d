// The real weza stopped on a terminal of its own, as a job of a shell (the test is the terminal):
// - SIGTSTP: the bytes it writes as it stops undo every mode it set since its start, and the
//   terminal has the settings from before the start again;
// - SIGSTOP, which no program can catch, and then SIGCONT without a SIGTSTP first (kill -STOP
//   from another shell, then fg): meanwhile the shell put its own settings back and wrote over
//   the sheet; on the continue weza sets raw mode and its screen modes up again, shows the sheet
//   as it was, and the next keys land on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "support/pty_job.hpp"
#include "support/scenario.hpp"
#include "terminal/terminal_front.hpp"
#include "terminal/terminal_modes.hpp"
#include "terminal/vterm_screen.hpp"

namespace weza::test {
namespace {

constexpr std::string_view kWelcome = "guten Tag !";
constexpr std::string_view kWholeFrame = "\x1b[H\x1b[2J";
constexpr std::string_view kF1 = "\x1bOP";

PtyJobSetup weza_in(const TempDir& dir) {
  return {{WEZA_BINARY_DIR "/weza"},
          {"TERM=xterm-256color", "HOME=" + dir.path, "PATH=/usr/bin:/bin", "LANG=C.UTF-8"},
          dir.path};
}

// Everything of the settings that tells a shell's line mode from a program's raw mode.
::testing::AssertionResult same_settings(const termios& got, const termios& want) {
  if (got.c_iflag != want.c_iflag || got.c_oflag != want.c_oflag || got.c_cflag != want.c_cflag ||
      got.c_lflag != want.c_lflag || std::memcmp(got.c_cc, want.c_cc, sizeof got.c_cc) != 0)
    return ::testing::AssertionFailure()
           << std::hex << "iflag " << got.c_iflag << " / " << want.c_iflag << ", oflag "
           << got.c_oflag << " / " << want.c_oflag << ", lflag " << got.c_lflag << " / "
           << want.c_lflag;
  return ::testing::AssertionSuccess();
}

// weza past its welcome screen with a task computed on the first sheet row, its output read.
void to_the_sheet(PtyJob& job) {
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until(kWelcome, 0, 10000));
  job.type("x");
  ASSERT_TRUE(job.read_until("SPEICHERN", 0, 10000));  // the sheet's header bar
  const std::size_t mark = job.output().size();
  job.type("7+8 =");
  job.type(kF1);
  ASSERT_TRUE(job.read_until("15", mark, 10000));
  job.read_until_quiet(300, 10000);  // the last of the frame
}

void end_by_sigterm(PtyJob& job) {
  ::kill(job.pid(), SIGTERM);
  const auto status = job.wait_for_end(true, 10000);
  ASSERT_TRUE(status) << "weza did not end after SIGTERM; state " << job.state();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM) << *status;
}

TEST(StopByTheProgram, TheBytesWrittenOnSigtstpUndoEveryModeAndTheSettingsComeBack) {
  TempDir dir;
  PtyJob job(weza_in(dir));
  to_the_sheet(job);
  const std::size_t mark = job.output().size();
  ::kill(job.pid(), SIGTSTP);
  ASSERT_TRUE(job.wait_for_state('T', true, 10000)) << "weza did not stop: " << job.state();
  job.read_for(200);
  const std::string since_start = job.output().substr(0, mark);
  const std::string on_stop = job.output().substr(mark);
  EXPECT_EQ(modes_left_set(since_start, on_stop), std::vector<std::string>{});
  // The normal screen comes back last, after every mode is undone.
  EXPECT_TRUE(on_stop.ends_with("\x1b[?1049l"));
  EXPECT_TRUE(same_settings(job.settings(), job.settings_before()));
  const std::size_t back = job.output().size();
  ::kill(job.pid(), SIGCONT);
  EXPECT_TRUE(job.read_until(kWholeFrame, back, 10000)) << "no repaint after the continue";
  EXPECT_EQ(job.settings().c_lflag & (ICANON | ECHO), 0u);
  end_by_sigterm(job);
}

#ifdef WEZA_HAVE_VTERM

// The screen a terminal shows of the bytes fed so far, one UTF-8 string a row without the blanks
// at its end.
std::vector<std::string> rows_of(const VtScreen& vt) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) {
    std::string row;
    for (int c = 1; c <= 80; ++c) {
      const char32_t g = vt.glyph({Row{r}, Col{c}});
      if (g < 0x80) {
        row += static_cast<char>(g);
      } else if (g < 0x800) {
        row += static_cast<char>(0xC0 | (g >> 6));
        row += static_cast<char>(0x80 | (g & 0x3F));
      } else {
        row += static_cast<char>(0xE0 | (g >> 12));
        row += static_cast<char>(0x80 | ((g >> 6) & 0x3F));
        row += static_cast<char>(0x80 | (g & 0x3F));
      }
    }
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  return rows;
}

// Feeds vt what the job wrote after fed until screen row 2 starts with want (within 10 s).
bool sheet_row_shows(PtyJob& job, VtScreen& vt, std::size_t& fed, const std::string& want) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    job.read_for(50);
    vt.feed(std::string_view(job.output()).substr(fed));
    fed = job.output().size();
    if (rows_of(vt)[1].starts_with(want)) return true;
    if (std::chrono::steady_clock::now() > until) return false;
  }
}

TEST(StopFromOutside, SigcontWithoutASigtstpSetsTheTerminalUpAgainAndShowsTheSheet) {
  TempDir dir;
  PtyJob job(weza_in(dir));
  to_the_sheet(job);
  VtScreen vt;
  std::size_t fed = 0;
  ASSERT_TRUE(sheet_row_shows(job, vt, fed, "7+8 =   15")) << rows_of(vt)[1];
  job.read_until_quiet(300, 10000);
  vt.feed(std::string_view(job.output()).substr(fed));
  fed = job.output().size();
  const std::vector<std::string> sheet = rows_of(vt);
  const termios raw = job.settings();
  ASSERT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);

  ::kill(job.pid(), SIGSTOP);
  ASSERT_TRUE(job.wait_for_state('T', true, 10000)) << "weza did not stop: " << job.state();
  // The shell's turn: its own settings, its text over the sheet.
  job.set_settings(job.settings_before());
  vt.feed("\r\n[1]+  Angehalten    weza\r\nprompt> fg\r\nweza\r\n");
  ASSERT_NE(rows_of(vt), sheet);
  job.read_now();
  const std::size_t mark = job.output().size();
  ::kill(job.pid(), SIGCONT);
  ASSERT_TRUE(job.read_until(kWholeFrame, mark, 10000)) << "no repaint after the continue";
  job.read_until_quiet(300, 10000);
  const std::string since = job.output().substr(mark);
  // Raw mode as before the stop, and the screen modes once more.
  EXPECT_TRUE(same_settings(job.settings(), raw));
  EXPECT_NE(since.find(terminal::set_up_bytes(platform::MouseReporting::On)), std::string::npos);
  vt.feed(std::string_view(job.output()).substr(fed));
  fed = job.output().size();
  EXPECT_EQ(rows_of(vt), sheet);
  // Keys land on the sheet at once, without a line end.
  job.type(" 2*3 =");
  job.type(kF1);
  EXPECT_TRUE(sheet_row_shows(job, vt, fed, "7+8 =   15 2*3 =   6")) << rows_of(vt)[1];
  end_by_sigterm(job);
}

#else

TEST(StopFromOutside, NeedsLibvterm) {
  GTEST_SKIP() << "libvterm (Debian libvterm-dev) is not installed: the screen is not read back";
}

#endif

}  // namespace
}  // namespace weza::test
