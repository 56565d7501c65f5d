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
#include "support/interrupted_child.hpp"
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
      const int status = interrupted_child(sig, 5 + 7 * round, [&] {
        platform::PosixDosFiles files;
        files.change_directory(dir.path);
        files.write_file("blatt.wez", sheet);
      });
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
      EXPECT_FALSE(temporary_file_left(dir)) << "signal " << sig << ", round " << round;
    }
  }
}

// kill -9 cannot be held: the temporary file of the killed save stays, and the next save of the
// same name removes it.
TEST(SaveUnderSignals, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const std::string sheet(4 << 20, 'x');
  for (int round = 0; round < 6; ++round) {
    TempDir dir;
    const int status = interrupted_child(SIGKILL, 5 + 7 * round, [&] {
      platform::PosixDosFiles files;
      files.change_directory(dir.path);
      files.write_file("blatt.wez", sheet);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    platform::PosixDosFiles files;
    files.change_directory(dir.path);
    files.write_file("blatt.wez", "neu");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"blatt.wez"}) << "round " << round;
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
