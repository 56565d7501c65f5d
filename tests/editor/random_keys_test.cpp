// Random key streams through the whole program: every key of the key table, letters, digits,
// Enter, Esc, the answers J and N. Nothing may crash, hang, leave the two sheet texts of different
// lengths or write the hidden sheet line 0; no file appears outside the directory.
//
// The keys reach the file dialogs, which save, merge and delete files, and the tests run as
// whoever runs ctest, root in CI. So each stream works in a fresh temporary directory held by the
// jail of the file services (support/jail_files.hpp), as the program fuzzer does: the dialog
// cannot leave it and a save or a delete outside it is refused. That is the whole confinement of
// these tests; the program writes files through its file services only, and the soak and fuzz
// scripts that run it for long add one of the operating system (scripts/soak-confine).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "platform/scan_codes.hpp"
#include "support/fault_of.hpp"
#include "support/jail_files.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

std::vector<std::string> key_pool() {
  std::vector<std::string> pool;
  // Every extended code of the key table, and a few outside it.
  using namespace scan;
  const int codes[] = {kAltR,
                       kCtrlF3,
                       kAltF2,
                       kAltF3,
                       kAltE,
                       kAltY,
                       kAltF1,
                       kAltI,
                       kAltH,
                       kAltF4,
                       kCtrlF4,
                       kCtrlF1,
                       kCtrlF2,
                       kAltF6,
                       kAltF5,
                       kAltF7,
                       kAltN,
                       kAltA,
                       kAltF10,
                       kIns,
                       kAltL,
                       kAltD,
                       kF10,
                       kAltF9,
                       kAltF8,
                       kF1,
                       kF2,
                       kF3,
                       kF4,
                       kF5,
                       kF6,
                       kF9,
                       kF8,
                       kAltS,
                       kAltC,
                       kAltT,
                       kAltV,
                       kAltM,
                       kF7,
                       kAltQ,
                       kExtendedEnter,
                       kAltF,
                       kAltU,
                       kDel,
                       kExtendedEscape,
                       kDown,
                       kUp,
                       kPageDown,
                       kPageUp,
                       kHome,
                       kEnd,
                       kRight,
                       kLeft,
                       kWheelUp,
                       kWheelDown,
                       ctrl_f(5),
                       shift_f(1),
                       kAlt1};
  for (int code : codes) pool.push_back(key::ext(code));
  for (const char* k :
       {"\r", "\x1B", "\t", "\b", "J", "N", "j",    " ",    "=",    "+",    "-",   "*",
        "/",  "(",    ")",  ",",  "%", "^", "\"",   "&",    "#",    "1",    "2",   "7",
        "0",  ".",    "a",  "x",  "z", "Q", "\x84", "\xE1", "\x10", "\x14", "\x19"})
    pool.push_back(k);
  return pool;
}

// The program on the headless front as a Scenario runs it, with its file services in the jail.
struct JailedRig {
  explicit JailedRig(const std::string& dir) : files(dir) { front.attach(machine); }
  platform::ManualClock clock;
  platform::CapturePrinter printer;
  JailFiles files;
  headless::HeadlessFront front{clock};
  platform::Machine machine{front, clock, printer, files};
};

struct JailedProgram {
  explicit JailedProgram(const std::string& dir) : rig(dir) { rig.front.push_key(" "); }
  JailedProgram& key(const std::string& key_text) {
    rig.front.push_key(key_text);
    return *this;
  }
  void run() {
    try {
      program.run();
    } catch (const headless::ScriptEnd&) {
    }
  }
  JailedRig rig;
  editor::Program program{rig.machine, editor::kWeza};
};

class RandomKeys : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomKeys, NothingBreaks) {
  // The program works in a directory of its own inside a parent that holds nothing else, so that
  // a file written beside it (a name with "..", the file dialog's way up) shows in the parent.
  TempDir parent;
  const std::string dir = parent.file("blatt");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  std::mt19937 rng(GetParam());
  const auto pool = key_pool();
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  int keys_left = 4000;
  while (keys_left > 0) {
    JailedProgram s(dir);
    int checks = 0;
    s.rig.front.on_wait = [&] {
      ++checks;
      const auto& ed = s.program.ed;
      ASSERT_EQ(ed.sheet.calc().size(), ed.sheet.display().size());
      // Sheet line 0 is never shown, so no key may write it (the files loaded are the stream's
      // own, whose line 0 is blank as well).
      ASSERT_EQ(ed.sheet.display().substr(0, 80), std::string(80, ' '));
      ASSERT_EQ(ed.sheet.calc().substr(0, 80), std::string(80, ' '));
      const auto& v = s.rig.machine.video;
      ASSERT_TRUE(v.cursor_col() >= 1 && v.cursor_col() <= 80 && v.cursor_row() >= 1 &&
                  v.cursor_row() <= 25);
      ASSERT_LE(s.program.lib.windows.depth(), 4);
    };
    for (int i = 0; i < 500 && keys_left > 0; ++i, --keys_left) s.key(pool[pick(rng)]);
    try {
      s.run();
    } catch (const FatalExit& e) {
      // The library ends the program on an error inside its own routines, as when the jail keeps
      // the file dialog from leaving the directory; any other fatal end is a fault.
      if (s.rig.files.refused == 0) FAIL() << "fatal exit: " << e.message_utf8;
    }
    EXPECT_GT(checks, 0);
    if (HasFatalFailure()) return;
  }
  // Files the stream saved are in the directory; nothing appeared beside it.
  EXPECT_EQ(parent.names(), std::vector<std::string>{"blatt"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(1u, 13u));

// The jail the streams run in: no way up out of the directory, neither through the list nor by
// a typed path; nothing saved or deleted outside it, whatever the path; inside all works.
TEST(RandomKeysJail, KeepsEveryWriteInsideTheDirectory) {
  TempDir parent;
  const std::string dir = parent.file("blatt");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  parent.write("draussen.wez", "alt");
  JailFiles jail(dir);
  ASSERT_EQ(::mkdir((dir + "/unter").c_str(), 0700), 0);

  for (const auto& e : jail.list("*.*", 0x10)) EXPECT_NE(e.real_name, "..");
  const std::string top = jail.current_directory();
  for (const char* up : {"..", "C:\\", "\\", "unter\\..\\.."}) {
    const std::optional<Fault> refused = jail.try_change_directory(up);
    EXPECT_EQ(refused ? refused->number : 0, err::kPathNotFound) << up;
    EXPECT_EQ(jail.current_directory(), top) << up;
  }
  EXPECT_FALSE(jail.try_change_directory("unter"));
  EXPECT_NE(jail.list("*.*", 0x10).size(), 0u);
  bool has_way_up = false;
  for (const auto& e : jail.list("*.*", 0x10)) has_way_up |= e.real_name == "..";
  EXPECT_TRUE(has_way_up);  // below the directory's top ".." leads back into it
  EXPECT_FALSE(jail.try_change_directory(".."));
  EXPECT_EQ(jail.current_directory(), top);

  for (const char* outside : {"..\\draussen.wez", "..\\DRAUSSEN.WEZ", "..\\NEU.WEZ",
                              "C:\\TMP\\NEU.WEZ", "unter\\..\\..\\NEU.WEZ"}) {
    EXPECT_EQ(fault_of([&] { jail.write_file(outside, "neu"); }), err::kPermissionDenied)
        << outside;
    EXPECT_EQ(fault_of([&] { jail.delete_files(outside); }), err::kPermissionDenied) << outside;
  }
  EXPECT_EQ(fault_of([&] { jail.delete_files("..\\*.*"); }), err::kPermissionDenied);
  EXPECT_EQ(parent.read("draussen.wez"), "alt");
  EXPECT_EQ(parent.names(), (std::vector<std::string>{"blatt", "draussen.wez"}));
  EXPECT_GT(jail.refused, 0);

  jail.write_file("innen.wez", "innen");
  jail.write_file("unter\\tief.wez", "tief");
  EXPECT_EQ(parent.read("blatt/innen.wez"), "innen");
  EXPECT_EQ(parent.read("blatt/unter/tief.wez"), "tief");
  EXPECT_EQ(jail.delete_files("innen.wez"), 1);
}

}  // namespace
}  // namespace weza::test
