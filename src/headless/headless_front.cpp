// The scripted front.
#include "headless/headless_front.hpp"

#include <cstdio>

#include "core/cp437.hpp"
#include "core/fault.hpp"

namespace weza::headless {

void HeadlessFront::push_text(std::string_view cp437_text) {
  // In code page 437 a character is one byte, so each byte becomes a key of its own.
  for (char c : cp437_text) push_key(std::string(1, c));
}

// Plays the script step by step: one that brings input is handed over, removed and ends the wait.
// Removal comes last, since s and the pointers into it refer to the front step.
void HeadlessFront::wait_for_input(int timeout_ms) {
  ++waits;
  if (on_wait) on_wait();
  run_when_shown();
  // Input the program has not taken yet: time passes while it waits.
  if (m_->keyboard.available()) {
    if (timeout_ms > 0) clock_.advance(timeout_ms / 1000.0);
    return;
  }
  for (;;) {
    // No step is left that could end the wait, so it throws instead of looping.
    if (script_.empty()) throw ScriptEnd{};
    Step& s = script_.front();
    if (auto* k = std::get_if<KeyStep>(&s)) {
      m_->keyboard.push(std::move(k->key));
      script_.pop_front();
      return;
    }
    if (auto* mm = std::get_if<MouseMoveStep>(&s)) {
      m_->mouse.move_cells(mm->rows_down, mm->cols_right);
      script_.pop_front();
      return;
    }
    if (auto* mb = std::get_if<MouseButtonStep>(&s)) {
      if (mb->pressed)
        m_->mouse.press(mb->bits);
      else
        m_->mouse.release(mb->bits);
      script_.pop_front();
      return;
    }
    if (auto* p = std::get_if<PasteStep>(&s)) {
      for (char c : p->text) m_->keyboard.push_pasted(std::string(1, c));
      if (p->end) m_->keyboard.end_paste(*p->end);
      script_.pop_front();
      return;
    }
    if (auto* pe = std::get_if<PasteEndStep>(&s)) {
      m_->keyboard.end_paste(pe->how);
      script_.pop_front();
      return;
    }
    if (auto* mw = std::get_if<MouseWheelStep>(&s)) {
      m_->mouse.turn_wheel(mw->notches);
      script_.pop_front();
      return;
    }
    auto& idle = std::get<IdleStep>(s);
    // A wait of 300 ms against an idle step of 1000 advances the clock 0.3 s and leaves 700 ms at
    // the front for later waits. A negative timeout sets no limit: the whole step passes and the
    // loop takes the next one.
    if (timeout_ms >= 0 && timeout_ms < idle.ms) {
      clock_.advance(timeout_ms / 1000.0);
      idle.ms -= timeout_ms;
      return;
    }
    clock_.advance(idle.ms / 1000.0);
    const bool timed = timeout_ms >= 0;
    script_.pop_front();
    if (timed) return;  // the wait's time has passed exactly
  }
}

std::string row_text(const platform::VideoPage& page, int row) {
  std::string out;
  for (int c = 1; c <= platform::VideoPage::kCols; ++c)
    cp437::append_utf8(out, page.at({Row{row}, Col{c}}).ch);
  return out;
}

std::string screen_text(const platform::VideoPage& page) {
  std::string out;
  for (int r = 1; r <= platform::VideoPage::kRows; ++r) {
    out += row_text(page, r);
    if (r < platform::VideoPage::kRows) out += '\n';
  }
  return out;
}

std::string row_attrs(const platform::VideoPage& page, int row) {
  std::string out;
  char buf[3];
  for (int c = 1; c <= platform::VideoPage::kCols; ++c) {
    // Two hex digits a cell: attribute 0x1F gives "1F", and column 3 starts at offset 4. The third
    // byte of buf takes the closing null.
    std::snprintf(buf, sizeof buf, "%02X", page.at({Row{row}, Col{c}}).attr);
    out += buf;
  }
  return out;
}

}  // namespace weza::headless
