// Work handed to the front for after the page is shown: the sheet closes the undo step of the
// key before while it waits for the next key.
#include <gtest/gtest.h>

#include "headless/headless_front.hpp"

namespace weza::test {
namespace {

TEST(FrontWhenShown, RunsOnceAtTheNextWaitAndNotOnceTakenBack) {
  headless::Rig rig;
  int runs = 0;
  rig.front.when_shown([&] { ++runs; });
  rig.front.push_key("a");
  rig.front.push_key("b");
  rig.front.wait_for_input(-1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig.machine.keyboard.poll(), "a");
  rig.front.wait_for_input(-1);
  EXPECT_EQ(runs, 1);  // once only
  rig.front.when_shown([&] { ++runs; });
  rig.front.when_shown(nullptr);
  rig.front.push_key("c");
  rig.front.wait_for_input(-1);
  EXPECT_EQ(runs, 1);  // taken back before the wait
}

}  // namespace
}  // namespace weza::test
