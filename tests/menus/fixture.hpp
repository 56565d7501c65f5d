// The menu tests' virtual PC: a library on the headless front, plus a front whose waits run
// test code so that a test can look at the screen while the menu waits for a key.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/cp437.hpp"
#include "headless/headless_front.hpp"
#include "menus/pulldown.hpp"
#include "platform/clock.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"
#include "support/page_helpers.hpp"
#include "support/step_front.hpp"
#include "uilib/library.hpp"

namespace weza::test {

struct MenuTest : StepMachineTest {
  int menu = -1;
  int item = -1;
  std::string run(std::string_view bar, const std::vector<Text>& items,
                  std::string_view end_keys = "\r") {
    const std::string key = menus::run_menu(lib, bar, items, menu, item, end_keys);
    EXPECT_TRUE(front.done()) << "keys left over";
    return key;
  }
};

}  // namespace weza::test
