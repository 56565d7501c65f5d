// read key with the mouse wheel: a notch is three Up or Down keys on the sheet and one in a
// window (menu or dialog); keys typed meanwhile wait their turn.
#include "fixture.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using weza::platform::extended_key;
using weza::platform::Machine;

// Checks that read_key turns wheel notches into arrow keys and keeps them in order with other
// input. A test queues steps on the front, then read_all calls read_key until the script runs out,
// so the lists compared also show surplus keys. A positive notch means Down and a negative one Up.
const std::string kUp = extended_key(scan::kUp);
const std::string kDown = extended_key(scan::kDown);

struct WheelKeyTest : weza::test::HookTest {
  void SetUp() override {
    // The driver has to be installed before the base setup, or the library would not find a mouse.
    m.mouse.set_installed(true);
    weza::test::HookTest::SetUp();
    ASSERT_NE(lib.mouse.present(), 0);
  }
  void turn(int notches) {
    front.then([notches](Machine& mm) { mm.mouse.turn_wheel(notches); });
  }
  // Reads keys until the script ends.
  std::vector<std::string> read_all() {
    std::vector<std::string> got;
    // read_key has no return value for an empty script; it throws ScriptEnd, which is the normal
    // way out here and keeps the keys read so far.
    try {
      for (;;) got.push_back(lib.read_key());
    } catch (const weza::headless::ScriptEnd&) {
    }
    return got;
  }
};

struct WheelCase {
  int notches;
  bool window_open;
  std::vector<std::string> expected;
};

TEST_F(WheelKeyTest, NotchesBecomeArrowKeys) {
  const WheelCase cases[] = {
      {1, false, {kDown, kDown, kDown}},
      {-1, false, {kUp, kUp, kUp}},
      {2, false, {kDown, kDown, kDown, kDown, kDown, kDown}},
      {1, true, {kDown}},
      {-1, true, {kUp}},
      {-2, true, {kUp, kUp}},
  };
  for (const auto& c : cases) {
    // An open window is all that differs between the cases: two notches give 2 * 3 = 6 keys
    // without one and 2 with one.
    if (c.window_open) lib.windows.open(page, {{Row{5}, Col{10}}, Height{5}, Width{20}});
    turn(c.notches);
    EXPECT_EQ(read_all(), c.expected) << c.notches << (c.window_open ? " in a window" : "");
    // Closed with the same rectangle, so that the next case starts with no window open.
    if (c.window_open) lib.windows.close(page, {{Row{5}, Col{10}}, Height{5}, Width{20}});
  }
}

// The sum counts, 1 + 1 - 1 = 1 notch, so three Down keys come and no Up.
TEST_F(WheelKeyTest, NotchesTurnedTogetherAddUp) {
  front.then([](Machine& mm) {
    mm.mouse.turn_wheel(1);
    mm.mouse.turn_wheel(1);
    mm.mouse.turn_wheel(-1);
  });
  EXPECT_EQ(read_all(), (std::vector<std::string>{kDown, kDown, kDown}));
}

TEST_F(WheelKeyTest, AKeyTypedDuringTheStepsComesAfterThem) {
  front.then([](Machine& mm) {
    mm.mouse.turn_wheel(1);
    mm.keyboard.push("a");
  });
  EXPECT_EQ(read_all(), (std::vector<std::string>{kDown, kDown, kDown, "a"}));
}

TEST_F(WheelKeyTest, ButtonsAndMotionKeepTheirKeys) {
  turn(-1);
  front.then([](Machine& mm) { mm.mouse.press(1); });
  front.then([](Machine& mm) { mm.mouse.release(1); });
  front.then([](Machine& mm) {
    const auto r = mm.mouse.read();
    mm.mouse.set_position(r.x_units + 9, r.y_units);
  });
  // The release gives no key, and a move of 9 units is just over the limit of 8, so it gives one
  // Right.
  EXPECT_EQ(read_all(), (std::vector<std::string>{kUp, kUp, kUp, "\r", extended_key(77)}));
}

}  // namespace
}  // namespace weza::test
