// Unsaved work when the terminal goes away or a signal asks the program to end: it is written to
// a new ".save" sheet file, byte for byte the sheet file a save would write, never over a file
// that exists, whole or not at all; nothing is written for a sheet that is blank or as saved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "core/fault.hpp"
#include "files/recovery.hpp"
#include "platform/dos_files.hpp"
#include "sheet/sheet_format.hpp"
#include "support/interrupted_child.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// The process works in start (the program's start directory) with HOME at home, and goes back.
class InDirectories {
 public:
  InDirectories(const TempDir& start, const TempDir& home) {
    char buf[4096];
    old_dir_ = ::getcwd(buf, sizeof buf) ? buf : "/";
    const char* h = std::getenv("HOME");
    old_home_ = h ? h : "";
    EXPECT_EQ(::chdir(start.path.c_str()), 0);
    ::setenv("HOME", home.path.c_str(), 1);
  }
  ~InDirectories() {
    EXPECT_EQ(::chdir(old_dir_.c_str()), 0);
    ::setenv("HOME", old_home_.c_str(), 1);
  }

 private:
  std::string old_dir_, old_home_;
};

struct HangUp {
  const char* name;
  std::function<void(const TempDir&)> prepare;  // files there before the program starts
  std::function<void(Scenario&)> keys;          // what the user did before the hang-up
  int signal;
  const char* written;  // the file written, relative to the start directory; "" for none
};

void PrintTo(const HangUp& c, std::ostream* os) {
  *os << c.name << " ("
      << (c.signal > 0 ? "SIG" + std::string(sigabbrev_np(c.signal)) : "end of input")
      << ", writes " << (*c.written ? c.written : "nothing") << ")";
}

void save_as(Scenario& s, const std::string& name) {
  s.key(key::F(2)).type("J").key(key::Enter).type(name).key(key::Enter);
}

// Once the keys are used up, the next wait finds the terminal gone, as the terminal front's does.
void hang_up_at_the_end(Scenario& s, int signal) {
  s.rig.front.on_wait = [&s, signal] {
    if (s.rig.front.script_empty() && !s.rig.machine.keyboard.available())
      throw platform::TerminalGone{signal};
  };
}

class HangUps : public ::testing::TestWithParam<HangUp> {};

TEST_P(HangUps, WriteTheUnsavedSheetOnceAndNothingElse) {
  TempDir start, home;
  const InDirectories in(start, home);
  GetParam().prepare(start);
  Scenario s;
  s.in(start);
  GetParam().keys(s);
  hang_up_at_the_end(s, GetParam().signal);
  int status = -1;
  std::string farewell;
  try {
    s.run();
  } catch (const FatalExit& fatal) {
    status = fatal.status;
    farewell = fatal.message_utf8;
  }
  EXPECT_EQ(status, GetParam().signal > 0 ? 128 + GetParam().signal : 1);
  EXPECT_TRUE(home.names().empty());
  const std::string written = GetParam().written;
  if (written.empty()) {
    for (const auto& name : start.names()) EXPECT_EQ(name.find(".save"), std::string::npos) << name;
    EXPECT_EQ(farewell, "");
    return;
  }
  ASSERT_TRUE(start.exists(written)) << farewell;
  EXPECT_NE(farewell.find(start.path + "/" + written), std::string::npos) << farewell;
  // The file is the sheet file of the sheet as it was, and it loads again.
  const auto& ed = s.program.ed;
  const std::string bytes = start.read(written);
  EXPECT_EQ(bytes,
            sheet::encode_sheet(ed.sheet.calc(), ed.sheet.display(), ed.file.scroll_counter));
  const auto texts = sheet::plain_load_texts(sheet::decode_sheet_items(bytes));
  EXPECT_EQ(texts.calc, ed.sheet.calc());
  EXPECT_EQ(texts.display, ed.sheet.display());
  for (const auto& name : start.names()) EXPECT_FALSE(platform::is_save_temporary_name(name));
}

void type_task(Scenario& s) {
  s.type("7+8 =").key(key::F(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HangUps,
    ::testing::Values(
        HangUp{"SighupWithoutAName", [](const TempDir&) {}, type_task, SIGHUP, "weza.save"},
        HangUp{"SigtermWithoutAName", [](const TempDir&) {}, type_task, SIGTERM, "weza.save"},
        HangUp{"EndOfInput", [](const TempDir&) {}, type_task, 0, "weza.save"},
        HangUp{"BesideTheSheetsFile",
               [](const TempDir& d) { ::mkdir(d.file("daten").c_str(), 0755); },
               [](Scenario& s) {
                 type_task(s);
                 save_as(s, "daten/blatt.wez");
                 s.type("2*3 =");
               },
               SIGHUP, "daten/blatt.wez.save"},
        HangUp{"NeverOverAnExistingFile",
               [](const TempDir& d) {
                 d.write("weza.save", "mine");
                 d.write("weza.save.1", "mine too");
               },
               type_task, SIGTERM, "weza.save.2"},
        HangUp{"SavedAndUnchanged", [](const TempDir&) {},
               [](Scenario& s) {
                 type_task(s);
                 save_as(s, "blatt.wez");
               },
               SIGHUP, ""},
        HangUp{"LoadedAndUnchanged",
               [](const TempDir& d) {
                 d.write("alt.wez", sheet::encode_sheet(blanks(sheet::kSheetColumns) + "1+1=",
                                                        blanks(sheet::kSheetColumns) + "1+1=", 0));
               },
               [](Scenario& s) {
                 s.key(key::F(3)).type("J").key(key::Enter).type("alt.wez").key(key::Enter);
               },
               SIGHUP, ""},
        HangUp{"BlankSheet", [](const TempDir&) {}, [](Scenario&) {}, SIGHUP, ""},
        HangUp{"TypedAndTakenBack", [](const TempDir&) {},
               [](Scenario& s) { s.type("x").key(key::Left).type(" "); }, SIGTERM, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the first place cannot take the file, the start directory and then the home directory
// are tried; where none can, the farewell says so and nothing is written anywhere. A missing
// directory stands for one that cannot be written (root may write in any directory).
struct Fallback {
  const char* name;
  bool sheet_dir_gone, start_gone, home_gone;
  const char* where;  // "sheet", "start", "home" or "" for nowhere
};

void PrintTo(const Fallback& c, std::ostream* os) {
  *os << c.name << " (written "
      << (*c.where ? "in the " + std::string(c.where) + " directory" : "nowhere") << ")";
}

class Fallbacks : public ::testing::TestWithParam<Fallback> {};

TEST_P(Fallbacks, TryTheStartAndThenTheHomeDirectory) {
  TempDir sheet_dir, start, home;
  const Fallback& c = GetParam();
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(sheet_dir.path));
  editor::EditorState ed;
  const Text calc = blanks(sheet::kSheetColumns) + "1+1=";
  ed.sheet.assign(calc, calc);
  ed.file.name = c.sheet_dir_gone ? "weg/blatt.wez" : "blatt.wez";
  const files::RecoveryPlaces places{c.start_gone ? start.path + "/weg" : start.path,
                                     c.home_gone ? home.path + "/weg" : home.path};
  const std::string farewell = files::save_unsaved_work(ed, fs, places);
  const std::string where = c.where;
  const std::string expected = sheet::encode_sheet(ed.sheet.calc(), ed.sheet.display(), 0);
  EXPECT_EQ(sheet_dir.names(), where == "sheet" ? std::vector<std::string>{"blatt.wez.save"}
                                                : std::vector<std::string>{});
  EXPECT_EQ(start.names(), where == "start" ? std::vector<std::string>{"blatt.wez.save"}
                                            : std::vector<std::string>{});
  EXPECT_EQ(home.names(), where == "home" ? std::vector<std::string>{"blatt.wez.save"}
                                          : std::vector<std::string>{});
  const TempDir& dir = where == "sheet" ? sheet_dir : where == "start" ? start : home;
  if (where.empty()) {
    EXPECT_EQ(farewell, "Das ungesicherte Blatt konnte nicht gesichert werden.");
  } else {
    EXPECT_EQ(dir.read("blatt.wez.save"), expected);
    EXPECT_EQ(farewell,
              "Das ungesicherte Blatt wurde in " + dir.path + "/blatt.wez.save gesichert.");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, Fallbacks,
                         ::testing::Values(Fallback{"BesideTheSheet", false, false, false, "sheet"},
                                           Fallback{"StartDirectory", true, false, false, "start"},
                                           Fallback{"HomeDirectory", true, true, false, "home"},
                                           Fallback{"Nowhere", true, true, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second signal while the file is written (here: any number of them, with the default action,
// at any moment) leaves the file whole or not there, and no temporary file.
TEST(HangUpWrite, ASecondSignalLeavesNoPartialFile) {
  const std::string sheet = sheet::encode_sheet(Text(4 << 20, 'x'), Text(4 << 20, 'y'), 0);
  for (int sig : {SIGTERM, SIGHUP}) {
    for (int round = 0; round < 6; ++round) {
      TempDir dir;
      int n = 0;
      const int status = interrupted_child(sig, 5 + 7 * round, [&] {
        platform::create_new_file(dir.file("w" + std::to_string(n++)), sheet);
      });
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
      for (const auto& name : dir.names()) {
        EXPECT_FALSE(platform::is_save_temporary_name(name)) << name;
        EXPECT_TRUE(platform::is_save_temporary_name(name) || dir.read(name) == sheet) << name;
      }
    }
  }
}

}  // namespace
}  // namespace weza::test
