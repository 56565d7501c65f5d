// The character sets, the monochrome test, cursor shapes and print at.
#include "input/keytexts.hpp"

#include "core/cp437.hpp"
#include "input/direct_video.hpp"

namespace weza::input {

using namespace weza::literals;

// Key row by key row of the German keyboard, lower case first; § is the byte 0x15.
const std::string kTextChars =
    "yxcvbnm,.-asdfghjklöäqwertzuiopü+#1234567890ß'<YXCVBNM;:_ASDFGHJKLÖÄQWERTZUIOPÜ*^!§$%&/()[]=?`>\\ \""_cp437;

// One set for the whole program: the string routines hold it, the key tables show it.

int monochrome_flag(std::uint16_t equipment_word) {
  return (equipment_word & 0x30) == 0x30 ? 1 : 0;
}

CursorShape cursor_shape(int mode, bool monochrome) {
  if (monochrome) return mode == 0 ? CursorShape{11, 12} : CursorShape{7, 12};
  return mode == 0 ? CursorShape{7, 7} : CursorShape{4, 7};
}

void print_at(platform::Machine& m, ScreenPos pos, std::string_view text, std::uint8_t attr) {
  fast_print(m.video, pos, text, attr);
}

}  // namespace weza::input
