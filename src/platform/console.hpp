// Console output and line input over the video page, with the semantics the program was written
// for: output at the cursor in the current colours, wrapping from column 80 to the next row,
// scrolling the page up when it passes row 25, an optional line end; line input that echoes
// after the prompt, corrects with Backspace and ends with Enter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/screen_pos.hpp"

namespace weza::platform {

class Machine;

// Whether the page's hardware cursor shows.
enum class CursorVisibility { Hidden, Shown };
// Whether printed text is followed by a line end.
enum class LineEnd { None, Follows };

class Console {
 public:
  static constexpr int kMaxInput = 255;

  explicit Console(Machine& m) : m_(m) {}

  // Cursor position (1-based) of the page's hardware cursor.
  int row() const;
  int col() const;
  // A place off the page is moved onto its nearest edge.
  void locate(ScreenPos p);
  void locate(ScreenPos p, CursorVisibility visibility);
  void show_cursor(CursorVisibility visibility);

  // Colours: foreground 0..31 (16 and above blink), background 0..7.
  void color(int fg);
  void color(int fg, int bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  std::uint8_t attribute() const {
    return static_cast<std::uint8_t>(((bg_ & 7) << 4) | (fg_ & 15) | ((fg_ & 16) ? 0x80 : 0));
  }

  // Writes text at the cursor in the current colours.
  void print(std::string_view text, LineEnd line_end = LineEnd::None);
  void new_line();
  // Clears the page in the current colours; cursor to (1, 1).
  void cls();
  // The bell character sent to the console.
  void beep();

  // Shows prompt at the cursor and reads one line (raw, as typed). Ends with a line end.
  std::string read_line(std::string_view prompt);
  // As read_line, then blanks at both ends dropped and a reply in double quotes unquoted.
  std::string input_text(std::string_view prompt);

 private:
  void put_char(std::uint8_t ch);
  void scroll_up();
  void erase_back();

  Machine& m_;
  int fg_ = 7;
  int bg_ = 0;
  bool pending_wrap_ = false;  // the last cell of row 25 was written
};

}  // namespace weza::platform
