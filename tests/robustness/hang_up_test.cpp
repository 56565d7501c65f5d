// Unsaved work when the terminal goes away or a signal asks the program to end: it is written to
// a new ".save" sheet file, byte for byte the sheet file a save would write, never over a file
// that exists, whole or not at all; nothing is written for a sheet that is blank or as saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// --- the .save is as private as the sheet it protects ---

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

struct SaveAccess {
  const char* name;
  mode_t umask;
  int sheet_mode;  // -1: the sheet has no name; -2: a name but no file yet
  mode_t expected;
};

void PrintTo(const SaveAccess& c, std::ostream* os) {
  *os << c.name;
}

class SaveAccesses : public ::testing::TestWithParam<SaveAccess> {};

// Whatever the umask: the mode of the sheet's file, or the owner alone where there is none.
TEST_P(SaveAccesses, FollowTheSheetsFileNotTheUmask) {
  const SaveAccess& c = GetParam();
  TempDir dir;
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(dir.path));
  editor::EditorState ed;
  const Text calc = blanks(sheet::kSheetColumns) + "1+1=";
  ed.sheet.assign(calc, calc);
  if (c.sheet_mode != -1) ed.file.name = "privat.wez";
  if (c.sheet_mode >= 0) {
    dir.write("privat.wez", "old");
    ASSERT_EQ(::chmod(dir.file("privat.wez").c_str(), static_cast<mode_t>(c.sheet_mode)), 0);
  }
  const mode_t old_umask = ::umask(c.umask);
  const std::string farewell = files::save_unsaved_work(ed, fs, {dir.path, ""});
  ::umask(old_umask);
  const std::string written = c.sheet_mode == -1 ? "weza.save" : "privat.wez.save";
  ASSERT_TRUE(dir.exists(written)) << farewell;
  EXPECT_EQ(mode_of(dir.file(written)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SaveAccesses,
                         ::testing::Values(SaveAccess{"APrivateSheet", 022, 0600, 0600},
                                           SaveAccess{"AGroupSheet", 022, 0640, 0640},
                                           SaveAccess{"AnOpenSheetUnderATightUmask", 077, 0664,
                                                      0664},
                                           SaveAccess{"AnUnnamedSheet", 022, -1, 0600},
                                           SaveAccess{"ANamedSheetWithoutAFile", 0, -2, 0600}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet's group comes along where the user may give it; where not, the group gets nothing.
// (Root may give any group; a child without root's rights may not give root's.)
TEST(SaveAccess, TakesTheSheetsGroupOrGivesTheGroupNothing) {
  TempDir dir;
  ::chmod(dir.path.c_str(), 0777);
  dir.write("gruppe.wez", "old");
  const std::string sheet_file = dir.file("gruppe.wez");
  ASSERT_EQ(::chmod(sheet_file.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(sheet_file.c_str(), 0, 65534), 0);
  }
  editor::EditorState ed;
  const Text calc = blanks(sheet::kSheetColumns) + "1+1=";
  ed.sheet.assign(calc, calc);
  ed.file.name = "gruppe.wez";
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(dir.path));
  files::save_unsaved_work(ed, fs, {dir.path, ""});
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("gruppe.wez.save").c_str(), &st), 0);
  struct stat sheet_st {};
  ASSERT_EQ(::stat(sheet_file.c_str(), &sheet_st), 0);
  EXPECT_EQ(st.st_gid, sheet_st.st_gid);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  if (!root) return;
  // A user outside the sheet's group writes the next one: no group may read it.
  ASSERT_EQ(::chown(sheet_file.c_str(), 0, 0), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    platform::PosixDosFiles files;
    if (!files.change_directory(dir.path)) ::_exit(4);
    files::save_unsaved_work(ed, files, {dir.path, ""});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(mode_of(dir.file("gruppe.wez.save.1")), 0600u);
}

// --- a sheet past the size limit is saved in pieces that each load ---

TEST(SaveSize, ASheetPastTheLimitIsSavedInPiecesThatEachLoad) {
  TempDir dir;
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(dir.path));
  editor::EditorState ed;
  // Two sheets of the limit merged into one, a task on the first and the last row.
  const std::size_t rows = 2 * platform::PosixDosFiles::kMaxFileBytes / 2 / sheet::kSheetColumns;
  Text calc(rows * sheet::kSheetColumns, 'x');
  Text display = calc;
  calc.replace(0, 4, "1+1=");
  display.replace(0, 4, "1,1=");
  calc.replace(calc.size() - 4, 4, "2+2=");
  display.replace(display.size() - 4, 4, "2+2=");
  ed.sheet.assign(calc, display);
  ed.file.name = "gross.wez";
  ed.file.scroll_counter = 9;
  const std::string farewell = files::save_unsaved_work(ed, fs, {dir.path, ""});
  const std::vector<std::string> names = {"gross.wez.save", "gross.wez.save.part2",
                                          "gross.wez.save.part3"};
  EXPECT_EQ(dir.names(), names) << farewell;
  Text calc_back, display_back;
  for (const auto& name : names) {
    EXPECT_NE(farewell.find(dir.file(name)), std::string::npos) << farewell;
    // Each piece loads as the program loads a sheet: within the limit, whole, with its counter.
    const std::string bytes = fs.read_file(name);
    EXPECT_LE(bytes.size(), platform::PosixDosFiles::kMaxFileBytes);
    EXPECT_NO_THROW(sheet::refuse_damaged_sheet(bytes)) << name;
    const sheet::SheetItems items = sheet::decode_sheet_items(bytes);
    EXPECT_EQ(items.scroll_counter, 9);
    calc_back += mid(items.item1, 2);
    display_back += sheet::with_commas(mid(items.item2, 2));
  }
  // Every cell is in one of the pieces, in its order (no blanks at the pieces' ends to lose).
  EXPECT_TRUE(calc_back == calc);
  EXPECT_TRUE(display_back == display);
}

// A sheet within the limit stays one file.
TEST(SaveSize, ASheetWithinTheLimitIsOneFile) {
  TempDir dir;
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(dir.path));
  editor::EditorState ed;
  const std::size_t cells = (platform::PosixDosFiles::kMaxFileBytes - 16) / 2 /
                            sheet::kSheetColumns * sheet::kSheetColumns;
  const Text calc(cells, '7');
  ed.sheet.assign(calc, calc);
  files::save_unsaved_work(ed, fs, {dir.path, ""});
  EXPECT_EQ(dir.names(), std::vector<std::string>{"weza.save"});
  EXPECT_EQ(fs.read_file("weza.save").size(), 2 * cells + 12);
}

}  // namespace
}  // namespace weza::test
