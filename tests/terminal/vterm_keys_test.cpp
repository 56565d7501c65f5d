// The function keys as a terminal emulator encodes them (libvterm, which sends xterm's forms),
// decoded back: Shift+F1 .. Shift+F10 reach the keyboard queue as the Shift+F keys, which it gives
// the program as ALT+F1 .. ALT+F10, next to the plain, Ctrl and Alt forms of the same keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.hpp"
#include "platform/scan_codes.hpp"
#include "terminal/decoder_helpers.hpp"
#include "terminal/input_decoder.hpp"

#ifdef WEZA_HAVE_VTERM
#include <vterm.h>
#endif

namespace weza::test {
namespace {

#ifdef WEZA_HAVE_VTERM
// The bytes the emulator sends for function key n with the modifiers.
std::string sent(int n, VTermModifier mods) {
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), mods);
  char buf[64];
  const std::size_t len = vterm_output_read(vt, buf, sizeof buf);
  vterm_free(vt);
  return std::string(buf, len);
}

// What the program reads for those bytes: decoded, then through the keyboard queue.
std::string program_reads(const std::string& bytes) {
  terminal::InputDecoder d;
  d.feed(bytes, 0);
  d.tick(terminal::InputDecoder::kEscTimeoutMs);
  platform::Keyboard k;
  for (const auto& e : drain(d))
    if (const auto* key = std::get_if<terminal::KeyEvent>(&e)) k.push(key->key);
  const std::string first = k.poll();
  return k.available() ? "more than one key" : first;
}

TEST(EmulatorFunctionKeys, ShiftGivesTheAltKeysAndTheOtherModifiersTheirOwn) {
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(program_reads(sent(n, VTERM_MOD_NONE)), platform::extended_key(scan::f(n))) << n;
    EXPECT_EQ(program_reads(sent(n, VTERM_MOD_SHIFT)), platform::extended_key(scan::alt_f(n)))
        << n << " " << printable(sent(n, VTERM_MOD_SHIFT));
    EXPECT_EQ(program_reads(sent(n, VTERM_MOD_ALT)), platform::extended_key(scan::alt_f(n))) << n;
    EXPECT_EQ(program_reads(sent(n, VTERM_MOD_CTRL)), platform::extended_key(scan::ctrl_f(n))) << n;
  }
}
#else
TEST(EmulatorFunctionKeys, ShiftGivesTheAltKeysAndTheOtherModifiersTheirOwn) {
  GTEST_SKIP() << "libvterm is not installed";
}
#endif

}  // namespace
}  // namespace weza::test
