// What the virtual PC needs of a front (the real terminal, or the scripted headless one).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace weza::platform {

// Thrown by wait_for_input when the program has to end without its user: the terminal hung up
// (signal 0: end of input or an input/output error on it) or a signal asked it to end. The front
// has restored the terminal already; the program writes unsaved work and ends.
struct TerminalGone {
  int signal = 0;
  // The exit status: 128 + the signal, as the shell reports a process ended by it; 1 without one.
  int exit_status() const { return signal > 0 ? 128 + signal : 1; }
};

class Front {
 public:
  virtual ~Front() = default;
  // Shows the page as it stands, then waits until new input has reached the keyboard queue or
  // the mouse driver, or until timeout_ms has passed (negative: no limit). Never spins.
  virtual void wait_for_input(int timeout_ms) = 0;
  // Sounds the bell (after showing the page as it stands).
  virtual void beep() = 0;
  // Offers text (UTF-8) to the clipboard of the terminal or desktop the front runs on. A front
  // without a clipboard does nothing; nothing comes back, so a refusal goes unnoticed.
  virtual void set_clipboard(std::string_view /*utf8_text*/) {}

  // Work that need not come before the page is shown: the next wait_for_input runs it once, right
  // after showing the page and before it begins to wait, so that the answer to the last key is not
  // held up by it. Whoever gives it takes it back (nullptr) once the input is there, and does it
  // itself where no wait ran it (input queued already, or a front that never shows a page).
  void when_shown(std::function<void()> task) { when_shown_ = std::move(task); }

 protected:
  void run_when_shown() {
    if (when_shown_) std::exchange(when_shown_, nullptr)();
  }

 private:
  std::function<void()> when_shown_;
};

}  // namespace weza::platform
