// Signals that arrive while a sheet is being saved: the save's temporary file never stays
// behind, and a file size limit fails the save as a full disk instead of ending the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "core/fault.hpp"
#include "platform/dos_files.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

bool temporary_file_left(const TempDir& dir) {
  for (const auto& name : dir.names())
    if (name.find(".weza") != std::string::npos && name[0] == '.') return true;
  return false;
}

// A child saves a large sheet over and over; the signal ends it at some moment of a save, with
// the default action (no handler that could tidy up). The moment moves on each round.
TEST(SaveUnderSignals, NoTemporaryFileSurvivesTheSignal) {
  const std::string sheet(4 << 20, 'x');
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    for (int round = 0; round < 6; ++round) {
      TempDir dir;
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::signal(sig, SIG_DFL);
        platform::PosixDosFiles files;
        files.change_directory(dir.path);
        for (;;) files.write_file("blatt.wez", sheet);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
      ::kill(child, sig);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
      EXPECT_FALSE(temporary_file_left(dir)) << "signal " << sig << ", round " << round;
    }
  }
}

TEST(SaveUnderSignals, AFileSizeLimitIsAFullDiskEvenWithoutIgnoringItsSignal) {
  TempDir dir;
  dir.write("alt.wez", "old contents");
  const auto old_action = std::signal(SIGXFSZ, SIG_DFL);  // the signal would end the process
  rlimit old{}, small{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  small.rlim_cur = 1024;
  small.rlim_max = old.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &small);
  int number = 0;
  try {
    platform::PosixDosFiles files;
    files.change_directory(dir.path);
    files.write_file("alt.wez", std::string(4012, ' '));
  } catch (const Fault& f) {
    number = f.number;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_action);
  EXPECT_EQ(number, err::kDiskFull);
  EXPECT_EQ(dir.read("alt.wez"), "old contents");
  EXPECT_FALSE(temporary_file_left(dir));
}

}  // namespace
}  // namespace weza::test
