// Shared fixtures of the library tests: a library on a headless virtual PC, a front whose waits
// run test code (to look at the screen while a dialog waits, or to move the mouse by single
// driver units), and a page pattern that makes every cell different.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/cp437.hpp"
#include "headless/headless_front.hpp"
#include "platform/clock.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"
#include "support/page_helpers.hpp"
#include "support/step_front.hpp"
#include "uilib/library.hpp"

namespace weza::test {

struct LibraryTest : ::testing::Test {
  headless::Rig rig;
  platform::Machine& m = rig.machine;
  platform::VideoPage& page = rig.machine.video;
  uilib::Library lib{rig.machine};
  void SetUp() override { lib.initialise(1); }
};

// A wait with no step left ends the test's script.
using HooksEnd = headless::ScriptEnd;
using HookFront = StepFront;
using HookTest = StepMachineTest;

}  // namespace weza::test
