// kill -9 at any moment of a save of a sheet of the largest size, on both of its paths (a new
// file renamed over the old one, and the write in place that a hard link forces): the file then
// holds the old sheet, the new sheet, or a torn mix with a complete copy of the old sheet where
// the next load finds it. A wezcalc or a load that reads the file while it is saved over and
// over sees one sheet or the other, never a mix. Each test prints its figures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/fault.hpp"
#include "platform/dos_files.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

using Clock = std::chrono::steady_clock;

enum class SavePath { Rename, InPlace };

const char* name_of(SavePath path) {
  return path == SavePath::Rename ? "rename" : "in-place";
}

void PrintTo(SavePath path, std::ostream* os) {
  *os << name_of(path);
}

// A sheet file of the largest size the loader takes: every row "<word> <a>+<a>=", so that the
// calculation text and the display text of a mix tell on each other.
std::string largest_sheet(const std::string& word, int a, const std::string& shown_word) {
  const std::size_t cells = (platform::PosixDosFiles::kMaxFileBytes - 16) / 2 /
                            sheet::kSheetColumns * sheet::kSheetColumns;
  Text calc(cells, ' '), display(cells, ' ');
  const std::string task = std::to_string(a) + "+" + std::to_string(a) + "=";
  for (std::size_t row = 0; row < cells; row += sheet::kSheetColumns) {
    calc.replace(row, word.size() + 1 + task.size(), word + " " + task);
    display.replace(row, shown_word.size() + 1 + task.size(), shown_word + " " + task);
  }
  return sheet::encode_sheet(calc, display, 0);
}

const std::string& old_sheet() {
  static const std::string bytes = largest_sheet("alt", 1, "alt");
  return bytes;
}
const std::string& new_sheet() {
  static const std::string bytes = largest_sheet("neu", 2, "neu");
  return bytes;
}

// The file as a save finds it: the old sheet, with a second link where the save must write in
// place.
void prepare(const TempDir& dir, SavePath path) {
  std::system(("rm -rf '" + dir.path + "'/* '" + dir.path + "'/.[!.]*").c_str());
  dir.write("blatt.wez", old_sheet());
  if (path == SavePath::InPlace) {
    ASSERT_EQ(::link(dir.file("blatt.wez").c_str(), dir.file("zweit.wez").c_str()), 0);
  }
}

// A child that saves the new sheet once, and then ends or waits to be killed.
enum class AfterSave { End, Wait };
pid_t start_save(const TempDir& dir, AfterSave after) {
  const pid_t child = ::fork();
  if (child == 0) {
    platform::PosixDosFiles files;
    files.change_directory(dir.path);
    try {
      files.write_file("blatt.wez", new_sheet());
    } catch (...) {
      ::_exit(1);
    }
    if (after == AfterSave::Wait) ::pause();
    ::_exit(0);
  }
  return child;
}

// How long a child takes from its start to the end of its save here: the slowest of three, so
// that the kills are spread over all of it.
std::chrono::microseconds save_duration(const TempDir& dir, SavePath path) {
  std::chrono::microseconds longest{0};
  for (int i = 0; i < 3; ++i) {
    prepare(dir, path);
    const auto begin = Clock::now();
    const pid_t child = start_save(dir, AfterSave::End);
    int status = 0;
    ::waitpid(child, &status, 0);
    longest = std::max(longest,
                       std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return longest;
}

struct Outcomes {
  int old_file = 0, new_file = 0, torn_with_copy = 0, wrong = 0;
};

// What one killed save left.
void judge(const TempDir& dir, Outcomes& seen) {
  const std::string now = dir.read("blatt.wez");
  platform::PosixDosFiles files;
  files.change_directory(dir.path);
  const std::optional<std::string> copy = files.interrupted_write_backup("blatt.wez");
  if (now == old_sheet()) {
    ++seen.old_file;
  } else if (now == new_sheet()) {
    ++seen.new_file;
  } else if (copy && *copy == old_sheet()) {
    ++seen.torn_with_copy;
  } else {
    ++seen.wrong;
  }
  // Whatever is left, the next save cleans up after it.
  files.write_file("blatt.wez", new_sheet());
  for (const auto& name : dir.names()) {
    EXPECT_TRUE(name == "blatt.wez" || name == "zweit.wez") << name;
  }
  EXPECT_EQ(files.interrupted_write_backup("blatt.wez"), std::nullopt);
}

class KillNine : public ::testing::TestWithParam<SavePath> {};

TEST_P(KillNine, LeavesTheOldOrTheNewSheetOrATornOneWithACopyOfTheOld) {
  TempDir dir;
  old_sheet(), new_sheet();  // made before anything is timed
  const auto save_us = save_duration(dir, GetParam());
  constexpr int kDelays = 20;
  Outcomes seen;
  for (int i = 0; i < kDelays; ++i) {
    prepare(dir, GetParam());
    // From the start of the child to a little past the end of its save.
    const auto delay = save_us * 6 * i / (5 * (kDelays - 1));
    const pid_t child = start_save(dir, AfterSave::Wait);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the save failed before the kill";
    judge(dir, seen);
  }
  std::printf(
      "kill -9 on the %s path, %d delays over a save of %lld us: %d old, %d new, %d torn "
      "with a copy of the old, %d wrong\n",
      name_of(GetParam()), kDelays, static_cast<long long>(save_us.count()), seen.old_file,
      seen.new_file, seen.torn_with_copy, seen.wrong);
  EXPECT_EQ(seen.wrong, 0);
  // The rename path never tears; in place, at least one kill met the write itself.
  if (GetParam() == SavePath::Rename) {
    EXPECT_EQ(seen.torn_with_copy, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, KillNine, ::testing::Values(SavePath::Rename, SavePath::InPlace),
                         [](const auto& info) {
                           return info.param == SavePath::Rename ? "Rename" : "InPlace";
                         });

// What wezcalc makes of the sheet file, its messages included, by way of a file in outputs.
std::string run_wezcalc(const TempDir& dir, const TempDir& outputs) {
  const std::string cmd = std::string(WEZA_BINARY_DIR "/wezcalc ") + dir.file("blatt.wez") + " >" +
                          outputs.file("out") + " 2>&1";
  std::system(cmd.c_str());
  return outputs.read("out");
}

// A child saves the two sheets in turn, with a pause between the saves as a person leaves one;
// meanwhile wezcalc computes the file and the program's load reads it, over and over.
TEST_P(KillNine, AConcurrentReaderSeesOneSheetOrTheOther) {
  TempDir dir, outputs;
  prepare(dir, GetParam());
  const std::string old_result = run_wezcalc(dir, outputs);
  dir.write("blatt.wez", new_sheet());
  const std::string new_result = run_wezcalc(dir, outputs);
  ASSERT_NE(old_result, new_result);
  ASSERT_NE(old_result.find("alt 1+1=  2"), std::string::npos) << old_result.substr(0, 200);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    platform::PosixDosFiles files;
    files.change_directory(dir.path);
    for (int n = 0;; ++n) {
      try {
        files.write_file("blatt.wez", n % 2 == 0 ? old_sheet() : new_sheet());
      } catch (...) {
        ::_exit(1);
      }
      ::usleep(20000);
    }
  }
  int old_seen = 0, new_seen = 0, mixed = 0;
  platform::PosixDosFiles files;
  files.change_directory(dir.path);
  for (int round = 0; round < 15; ++round) {
    const std::string computed = run_wezcalc(dir, outputs);
    computed == old_result ? ++old_seen : computed == new_result ? ++new_seen : ++mixed;
    for (int read = 0; read < 3; ++read) {
      const std::string loaded = files.read_file("blatt.wez");
      loaded == old_sheet() ? ++old_seen : loaded == new_sheet() ? ++new_seen : ++mixed;
    }
  }
  ::kill(saver, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the saver failed";
  std::printf("concurrent reads on the %s path: %d of the old sheet, %d of the new, %d mixed\n",
              name_of(GetParam()), old_seen, new_seen, mixed);
  EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace weza::test
