// The real weza hung up or terminated with unsaved work, on a terminal of its own: the sheet goes
// to the first free name of ".save", ".save.1", ... ".save.99" beside its file or in the start
// directory, never over a file there, and to the home directory once every number is taken.
// The farewell names the file, and the file holds the sheet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "sheet/sheet_format.hpp"
#include "support/pty_job.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// The names weza.save, weza.save.1, ... weza.save.last.
std::vector<std::string> numbered(const std::string& base, int last) {
  std::vector<std::string> names{base};
  for (int n = 1; n <= last; ++n) names.push_back(base + "." + std::to_string(n));
  return names;
}

struct Numbering {
  const char* name;
  std::vector<std::string> taken;  // files in the start directory before weza starts
  const char* sheet;               // the sheet file weza starts with, "" for none
  int signal;
  const char* written;  // relative to the start directory, or "~/" and a name in the home one
};

void PrintTo(const Numbering& c, std::ostream* os) {
  *os << c.name << " (SIG" << sigabbrev_np(c.signal) << ", writes " << c.written << ")";
}

class SaveNumbering : public ::testing::TestWithParam<Numbering> {};

TEST_P(SaveNumbering, TakesTheFirstFreeName) {
  const Numbering& c = GetParam();
  TempDir start, home;
  for (const auto& name : c.taken) start.write(name, "mine " + name);
  std::vector<std::string> argv{WEZA_BINARY_DIR "/weza"};
  if (*c.sheet) {
    start.write_sheet(c.sheet, "1+1 =");
    argv.push_back(c.sheet);
  }
  PtyJob job({argv,
              {"TERM=xterm-256color", "HOME=" + home.path, "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
               "WEZA_MOUSE=0"},
              start.path});
  ASSERT_GT(job.pid(), 0);
  ASSERT_TRUE(job.read_until("guten Tag !", 0, 10000));
  job.type("x");
  ASSERT_TRUE(job.read_until("SPEICHERN", 0, 10000));  // the sheet's header bar
  // A task typed: the sheet holds unsaved work.
  const std::size_t mark = job.output().size();
  job.type("7+8 =");
  ASSERT_TRUE(job.read_until("=", mark, 10000));
  job.read_until_quiet(300, 10000);
  ::kill(job.pid(), c.signal);
  const auto status = job.wait_for_end(true, 10000);
  ASSERT_TRUE(status) << "weza did not end; state " << job.state();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + c.signal) << *status;

  const std::string written = c.written;
  const bool at_home = written.starts_with("~/");
  const TempDir& dir = at_home ? home : start;
  const std::string name = at_home ? written.substr(2) : written;
  const std::string farewell = "Das ungesicherte Blatt wurde in " + dir.file(name) + " gesichert.";
  EXPECT_NE(job.output().find(farewell), std::string::npos) << "no farewell: " << farewell;
  // Nothing else was written, and no file that was there changed.
  std::vector<std::string> start_names = c.taken;
  if (*c.sheet) start_names.push_back(c.sheet);
  if (!at_home) start_names.push_back(name);
  std::sort(start_names.begin(), start_names.end());
  EXPECT_EQ(start.names(), start_names);
  EXPECT_EQ(home.names(), at_home ? std::vector<std::string>{name} : std::vector<std::string>{});
  for (const auto& taken : c.taken) EXPECT_EQ(start.read(taken), "mine " + taken);
  ASSERT_TRUE(dir.exists(name));
  const auto texts = sheet::plain_load_texts(sheet::decode_sheet_items(dir.read(name)));
  EXPECT_NE(texts.calc.find("7+8 ="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveNumbering,
    ::testing::Values(
        Numbering{"NothingTaken", {}, "", SIGHUP, "weza.save"},
        Numbering{"TheFirstTaken", {"weza.save"}, "", SIGHUP, "weza.save.1"},
        Numbering{"AGapIsTaken", {"weza.save", "weza.save.2"}, "", SIGTERM, "weza.save.1"},
        Numbering{"OnlyANumberTaken", {"weza.save.1"}, "", SIGTERM, "weza.save"},
        Numbering{"AllButTheLast", numbered("weza.save", 98), "", SIGHUP, "weza.save.99"},
        Numbering{"EveryNumberTaken", numbered("weza.save", 99), "", SIGTERM, "~/weza.save"},
        Numbering{"BesideTheSheet", {"blatt.wez.save"}, "blatt.wez", SIGHUP, "blatt.wez.save.1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
