// read key: keyboard alone, and with the mouse turned into arrows, Enter and Esc.
#include "fixture.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using weza::platform::extended_key;
using weza::platform::Machine;

struct ReadKeyTest : weza::test::HookTest {};

TEST_F(ReadKeyTest, WithoutMouseWaitsForTheKeyboard) {
  front.then([](Machine&) {});  // a wake-up with nothing new: keep waiting
  front.key(extended_key(weza::scan::kF1));
  EXPECT_EQ(lib.read_key(), extended_key(weza::scan::kF1));
  front.key("a");
  EXPECT_EQ(lib.read_key(), "a");
  EXPECT_TRUE(front.done());
}

TEST_F(ReadKeyTest, WithoutMouseTheDriverIsNotRead) {
  m.mouse.set_installed(true);  // a driver the library was not told about
  m.mouse.press(1);
  front.key("q");
  EXPECT_EQ(lib.read_key(), "q");
}

struct MouseKeyTest : weza::test::HookTest {
  void SetUp() override {
    m.mouse.set_installed(true);
    weza::test::HookTest::SetUp();
    ASSERT_NE(lib.mouse.present(), 0);
  }
  // The key read after the pointer has been moved by (dx, dy) driver units from its home.
  std::string after_move(int dx, int dy) {
    front.then([dx, dy](Machine& mm) {
      const auto r = mm.mouse.read();
      mm.mouse.set_position(r.x_units + dx, r.y_units + dy);
    });
    return lib.read_key();
  }
};

struct MoveCase {
  int dx, dy;
  std::string expected;
};

TEST_F(MouseKeyTest, MovementsOfMoreThan8UnitsAreArrows) {
  const MoveCase cases[] = {
      {9, 0, extended_key(weza::scan::kRight)},  {-9, 0, extended_key(weza::scan::kLeft)},
      {0, 9, extended_key(weza::scan::kDown)},   {0, -9, extended_key(weza::scan::kUp)},
      {20, 20, extended_key(weza::scan::kDown)},  // vertical wins
      {-20, -9, extended_key(weza::scan::kUp)},  {9, 8, extended_key(weza::scan::kRight)},
      {-30, 8, extended_key(weza::scan::kLeft)},
  };
  for (const auto& c : cases) EXPECT_EQ(after_move(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST_F(MouseKeyTest, EightUnitsGiveNoKey) {
  for (auto [dx, dy] : {std::pair{8, 0}, {-8, 0}, {0, 8}, {0, -8}, {8, -8}}) {
    front.then([dx, dy](Machine& mm) {
      const auto r = mm.mouse.read();
      mm.mouse.set_position(r.x_units + dx, r.y_units + dy);
    });
    front.key("k");
    EXPECT_EQ(lib.read_key(), "k") << dx << "," << dy;
  }
}

TEST_F(MouseKeyTest, EveryCallMeasuresFromTheHomePosition) {
  // Two moves of 9 units each give one arrow each, not a growing offset.
  EXPECT_EQ(after_move(9, 0), extended_key(weza::scan::kRight));
  EXPECT_EQ(m.mouse.read().x_units, 309);
  front.key("z");
  EXPECT_EQ(lib.read_key(), "z");
  EXPECT_EQ(m.mouse.read().x_units, 300);
  EXPECT_EQ(m.mouse.read().y_units, 100);
}

TEST_F(MouseKeyTest, ButtonsGiveEnterOrEsc) {
  const std::pair<int, std::string> cases[] = {{1, "\r"}, {2, "\x1B"}, {3, "\x1B"}};
  for (const auto& [bits, expected] : cases) {
    front.then([bits](Machine& mm) { mm.mouse.press(bits); });
    EXPECT_EQ(lib.read_key(), expected) << bits;
    m.mouse.release(3);
  }
}

TEST(ReadKeyHeadless, AClickIsOneKeyAndAHeldButtonRepeatsAtTheKeyboardPace) {
  weza::headless::Rig rig;
  rig.machine.mouse.set_installed(true);
  weza::uilib::Library lib(rig.machine);
  lib.initialise(1);
  // A click whose release arrives together with the press gives one Enter.
  rig.front.push(weza::headless::MouseButtonStep{1, true});
  rig.front.push(weza::headless::MouseButtonStep{1, false});
  rig.front.push_key("x");
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_EQ(lib.read_key(), "x");
  // Held: Enter at once, again after half a second, then every tenth of a second.
  rig.front.push(weza::headless::MouseButtonStep{1, true});
  rig.front.push_idle(650);
  rig.front.push(weza::headless::MouseButtonStep{1, false});
  rig.front.push_key("y");
  const double start = rig.clock.seconds_since_midnight();
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_NEAR(rig.clock.seconds_since_midnight() - start, 0.5, 0.002);
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_NEAR(rig.clock.seconds_since_midnight() - start, 0.6, 0.002);
  EXPECT_EQ(lib.read_key(), "y");  // released: no more repeats
}

// The repeat pace is measured from the last key: a button held across midnight repeats after
// half a second, not a day later.
TEST(ReadKeyHeadless, AButtonHeldAcrossMidnightRepeatsOnTime) {
  weza::headless::Rig rig;
  rig.machine.mouse.set_installed(true);
  weza::uilib::Library lib(rig.machine);
  lib.initialise(1);
  rig.clock.set(weza::platform::kSecondsPerDay - 0.2, {2026, 12, 31});
  rig.front.push(weza::headless::MouseButtonStep{1, true});
  rig.front.push_idle(650);
  rig.front.push(weza::headless::MouseButtonStep{1, false});
  rig.front.push_key("y");
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_EQ(lib.read_key(), "\r");  // the repeat, at 00:00:00.3
  EXPECT_NEAR(rig.clock.seconds_since_midnight(), 0.3, 0.002);
  EXPECT_EQ(lib.read_key(), "\r");
  EXPECT_NEAR(rig.clock.seconds_since_midnight(), 0.4, 0.002);
}

TEST(Clock, SecondsBetweenTwoReadingsCountOnAcrossMidnight) {
  using weza::platform::seconds_between;
  EXPECT_DOUBLE_EQ(seconds_between(100.0, 100.5), 0.5);
  EXPECT_DOUBLE_EQ(seconds_between(86399.5, 0.25), 0.75);
  EXPECT_DOUBLE_EQ(seconds_between(7.0, 7.0), 0.0);
  weza::platform::ManualClock clock;
  clock.set(86399.0, {2026, 12, 31});
  clock.advance(1.5);
  EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(), 0.5);  // as the real clock reads
}

TEST_F(MouseKeyTest, KeyboardKeysPassUnchangedWhileTheMouseRests) {
  front.key(extended_key(weza::scan::kF1));
  EXPECT_EQ(lib.read_key(), extended_key(weza::scan::kF1));
  front.key("a");
  EXPECT_EQ(lib.read_key(), "a");
}

TEST(ReadKeyHeadless, MouseStepsOfOneCellAreArrows) {
  weza::headless::Rig rig;
  rig.machine.mouse.set_installed(true);
  weza::uilib::Library lib(rig.machine);
  lib.initialise(1);
  rig.front.push(weza::headless::MouseMoveStep{Height{0}, Width{2}});
  rig.front.push(weza::headless::MouseMoveStep{Height{-2}, Width{0}});
  rig.front.push(
      weza::headless::MouseMoveStep{Height{0}, Width{1}});  // exactly 8 units: nothing yet
  rig.front.push_key("x");
  EXPECT_EQ(lib.read_key(), extended_key(weza::scan::kRight));
  EXPECT_EQ(lib.read_key(), extended_key(weza::scan::kUp));
  EXPECT_EQ(lib.read_key(), "x");
  EXPECT_THROW(lib.read_key(), weza::headless::ScriptEnd);
}

// Read key takes a paste as a field's text with the mouse and without it, and the sheet's read
// gets every entry, the mouse's keys as typed ones.
TEST(ReadKeyHeadless, APasteIsAFieldsTextForReadKeyAndWholeForTheSheet) {
  for (const bool with_mouse : {false, true}) {
    weza::headless::Rig rig;
    rig.machine.mouse.set_installed(with_mouse);
    weza::uilib::Library lib(rig.machine);
    lib.initialise(1);
    ASSERT_EQ(lib.mouse.present() != 0, with_mouse);
    rig.front.push_paste("a\tb\rc");
    rig.front.push_key("x");
    rig.front.push_paste("d\re");
    if (with_mouse) rig.front.push(weza::headless::MouseButtonStep{1, true});
    EXPECT_EQ(lib.read_key(), "a") << with_mouse;
    EXPECT_EQ(lib.read_key(), "b") << with_mouse;  // the Tab is no key in a field
    EXPECT_EQ(lib.read_key(), "x") << with_mouse;  // the line end ended the paste: no c
    weza::platform::KeyEntry e = lib.read_sheet_key();
    EXPECT_EQ(e.key, "d");
    EXPECT_EQ(e.origin, weza::platform::KeyOrigin::Pasted);
    EXPECT_EQ(lib.read_sheet_key().key, "\r");
    EXPECT_EQ(lib.read_sheet_key().key, "e");
    e = lib.read_sheet_key();
    EXPECT_EQ(e.paste_end, weza::platform::PasteEnd::Complete);
    if (with_mouse) {
      e = lib.read_sheet_key();
      EXPECT_EQ(e.key, "\r");
      EXPECT_EQ(e.origin, weza::platform::KeyOrigin::Typed);
    }
    EXPECT_THROW(lib.read_sheet_key(), weza::headless::ScriptEnd);
  }
}

}  // namespace
}  // namespace weza::test
