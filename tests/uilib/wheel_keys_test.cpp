// read key with the mouse wheel: a notch is three rows of the sheet's own wheel keys for the
// sheet's read and one Up or Down for every other (menus and dialogs); keys typed meanwhile wait
// their turn, and a flood of notches is a window's height of rows, not a queue.
#include "fixture.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using weza::platform::extended_key;
using weza::platform::Machine;

const std::string kUp = extended_key(scan::kUp);
const std::string kDown = extended_key(scan::kDown);
const std::string kWheelUp = extended_key(scan::kWheelUp);
const std::string kWheelDown = extended_key(scan::kWheelDown);

// Who reads: the sheet's main loop, or a menu or dialog.
enum class Reader { Sheet, Dialog };

struct WheelKeyTest : weza::test::HookTest {
  void SetUp() override {
    m.mouse.set_installed(true);
    weza::test::HookTest::SetUp();
    ASSERT_NE(lib.mouse.present(), 0);
  }
  void turn(int notches) {
    front.then([notches](Machine& mm) { mm.mouse.turn_wheel(notches); });
  }
  // Reads keys until the script ends.
  std::vector<std::string> read_all(Reader reader = Reader::Sheet) {
    std::vector<std::string> got;
    try {
      for (;;) got.push_back(reader == Reader::Sheet ? lib.read_sheet_key().key : lib.read_key());
    } catch (const weza::headless::ScriptEnd&) {
    }
    return got;
  }
};

struct WheelCase {
  int notches;
  Reader reader;
  std::vector<std::string> expected;
};

TEST_F(WheelKeyTest, NotchesBecomeWheelKeysOnTheSheetAndArrowKeysElsewhere) {
  const WheelCase cases[] = {
      {1, Reader::Sheet, {kWheelDown, kWheelDown, kWheelDown}},
      {-1, Reader::Sheet, {kWheelUp, kWheelUp, kWheelUp}},
      {2, Reader::Sheet, {kWheelDown, kWheelDown, kWheelDown, kWheelDown, kWheelDown, kWheelDown}},
      {1, Reader::Dialog, {kDown}},
      {-1, Reader::Dialog, {kUp}},
      {-2, Reader::Dialog, {kUp, kUp}},
  };
  for (const auto& c : cases) {
    turn(c.notches);
    EXPECT_EQ(read_all(c.reader), c.expected)
        << c.notches << (c.reader == Reader::Dialog ? " in a dialog" : "");
  }
}

// A million notches at once (a flooding terminal or a stuck wheel): eight notches' worth of rows,
// and the next notch afterwards is one notch again.
TEST_F(WheelKeyTest, AFloodOfNotchesIsAWindowsHeightOfRows) {
  front.then([](Machine& mm) {
    for (int i = 0; i < 3000; ++i) mm.mouse.turn_wheel(1'000'000);  // the count does not overflow
  });
  EXPECT_EQ(read_all(), std::vector<std::string>(24, kWheelDown));
  turn(-2'000'000'000);
  EXPECT_EQ(read_all(Reader::Dialog), std::vector<std::string>(8, kUp));
  turn(-1);
  EXPECT_EQ(read_all(), std::vector<std::string>(3, kWheelUp));
}

TEST_F(WheelKeyTest, NotchesTurnedTogetherAddUp) {
  front.then([](Machine& mm) {
    mm.mouse.turn_wheel(1);
    mm.mouse.turn_wheel(1);
    mm.mouse.turn_wheel(-1);
  });
  EXPECT_EQ(read_all(), (std::vector<std::string>{kWheelDown, kWheelDown, kWheelDown}));
}

TEST_F(WheelKeyTest, AKeyTypedDuringTheStepsComesAfterThem) {
  front.then([](Machine& mm) {
    mm.mouse.turn_wheel(1);
    mm.keyboard.push("a");
  });
  EXPECT_EQ(read_all(), (std::vector<std::string>{kWheelDown, kWheelDown, kWheelDown, "a"}));
}

TEST_F(WheelKeyTest, ButtonsAndMotionKeepTheirKeys) {
  turn(-1);
  front.then([](Machine& mm) { mm.mouse.press(1); });
  front.then([](Machine& mm) { mm.mouse.release(1); });
  front.then([](Machine& mm) {
    const auto r = mm.mouse.read();
    mm.mouse.set_position(r.x_units + 9, r.y_units);
  });
  EXPECT_EQ(read_all(),
            (std::vector<std::string>{kWheelUp, kWheelUp, kWheelUp, "\r", extended_key(77)}));
}

}  // namespace
}  // namespace weza::test
