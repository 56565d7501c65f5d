// Key texts and character sets the library compares keys and characters against, the monochrome
// flag, the cursor shapes for the line editor's two modes, and print at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.hpp"
#include "platform/scan_codes.hpp"

namespace weza::input {

struct KeyTexts {
  std::string escape{"\x1B"}, enter{"\r"}, backspace{"\b"}, tab{"\t"};
  std::string ctrl_p{"\x10"}, ctrl_t{"\x14"}, ctrl_y{"\x19"};
  std::string right{platform::extended_key(scan::kRight)},
      left{platform::extended_key(scan::kLeft)};
  std::string up{platform::extended_key(scan::kUp)}, down{platform::extended_key(scan::kDown)};
  std::string home{platform::extended_key(scan::kHome)}, end{platform::extended_key(scan::kEnd)};
  std::string del{platform::extended_key(scan::kDel)}, ins{platform::extended_key(scan::kIns)};
  std::string ctrl_right{platform::extended_key(scan::kCtrlRight)},
      ctrl_left{platform::extended_key(scan::kCtrlLeft)};
  std::string ctrl_home{platform::extended_key(scan::kCtrlHome)},
      ctrl_end{platform::extended_key(scan::kCtrlEnd)};
};

// The characters of the German keyboard (98), accepted by the file-name dialogs.
extern const std::string kTextChars;

// 1 when the equipment word says the start-up video mode is 80x25 monochrome (bits 4 and 5 set).
int monochrome_flag(std::uint16_t equipment_word);

struct CursorShape {
  int start;
  int end;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};
// Line editor cursor: mode 0 (insert) and mode 1 (overwrite), by display type.
CursorShape cursor_shape(int mode, bool monochrome);

// Writes text from pos in attr straight into the page (fast print); the cursor stays.
void print_at(platform::Machine& m, ScreenPos pos, std::string_view text, std::uint8_t attr);

}  // namespace weza::input
