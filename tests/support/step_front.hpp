// A front whose every wait runs the next step with the machine, so that a test can push keys,
// move the mouse or look at the screen while a dialog or menu waits. With no step left a wait
// ends the test's script (headless::ScriptEnd).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "headless/headless_front.hpp"
#include "platform/front.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

#include <gtest/gtest.h>

namespace weza::test {

class StepFront final : public platform::Front {
 public:
  using Step = std::function<void(platform::Machine&)>;
  void attach(platform::Machine& m) { m_ = &m; }
  void then(Step s) { steps_.push_back(std::move(s)); }
  void key(std::string k) {
    then([k](platform::Machine& m) { m.keyboard.push(k); });
  }
  void keys(std::string_view cp437_text) {
    for (char c : cp437_text) key(std::string(1, c));
  }
  void look(std::function<void(const platform::VideoPage&)> f) {
    then([f](platform::Machine& m) { f(m.video); });
  }
  void wait_for_input(int) override {
    if (steps_.empty()) throw headless::ScriptEnd{};
    Step s = std::move(steps_.front());
    steps_.pop_front();
    s(*m_);
  }
  void beep() override {}
  bool done() const { return steps_.empty(); }

 private:
  platform::Machine* m_ = nullptr;
  std::deque<Step> steps_;
};

// A library on a virtual PC whose waits run the test's steps.
struct StepMachineTest : ::testing::Test {
  platform::ManualClock clock;
  platform::CapturePrinter printer;
  StepFront front;
  platform::Machine m{front, clock, printer};
  platform::VideoPage& page = m.video;
  uilib::Library lib{m};
  void SetUp() override {
    front.attach(m);
    lib.initialise(1);
  }
};

}  // namespace weza::test
