// Random key streams through the whole program: every key of the key table, letters, digits,
// Enter, Esc, the answers J and N, in a temporary directory. Nothing may crash, hang, leave the
// two sheet texts of different lengths or write the hidden sheet line 0; no file appears outside
// the directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "platform/scan_codes.hpp"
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
    Scenario s;
    s.rig.machine.files.change_directory(dir);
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
      FAIL() << "fatal exit: " << e.message_utf8;
    }
    EXPECT_GT(checks, 0);
    if (HasFatalFailure()) return;
  }
  // Files the stream saved are in the directory; nothing appeared beside it.
  EXPECT_EQ(parent.names(), std::vector<std::string>{"blatt"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace weza::test
