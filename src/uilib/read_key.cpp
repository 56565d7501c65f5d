// read key: the one place where the system waits for the user. With a mouse, motion becomes
// arrow keys and buttons become Enter or Esc, so every dialog works with the mouse unchanged.
#include "uilib/library.hpp"

namespace weza::uilib {

namespace {
// The pointer is put back here before every key, so each key measures fresh motion.
constexpr int kHomeX = 300;
constexpr int kHomeY = 100;
// One character cell is 8 driver units; only a move of more than a cell counts.
constexpr int kDeadZone = 8;
}  // namespace

std::string Library::read_key() {
  return guard([&] { return wait_for_key(); });
}

std::string Library::wait_for_key() {
  if (!mouse.present()) return m_.wait_key();
  mouse.set_position(kHomeX, kHomeY);
  for (;;) {
    const platform::MouseReading r = mouse.read();
    const int dx = r.x - kHomeX;
    const int dy = r.y - kHomeY;
    const std::string* arrow = nullptr;
    if (dx > kDeadZone) arrow = &keys.right;
    if (dx < -kDeadZone) arrow = &keys.left;
    // A vertical movement wins over a horizontal one.
    if (dy > kDeadZone) arrow = &keys.down;
    if (dy < -kDeadZone) arrow = &keys.up;
    if (arrow) return *arrow;
    const int buttons = r.buttons & 3;
    if (buttons != 0) return buttons == 1 ? mouse.left_key : mouse.other_key;
    std::string key = m_.keyboard.poll();
    if (!key.empty()) return key;
    // Nothing happened: sleep until the front reports keyboard or mouse input.
    m_.front.wait_for_input(-1);
  }
}

}  // namespace weza::uilib
