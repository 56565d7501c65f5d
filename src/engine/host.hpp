// What the engine needs of its surroundings while a pass runs: the screen, message boxes, the
// bell and the printer. The editor implements it over the console and the dialog library;
// wezcalc implements it by recording.
#pragma once

#include <string_view>
#include <vector>

#include "core/screen_pos.hpp"
#include "core/text.hpp"

namespace weza::engine {

class CalcHost {
 public:
  virtual ~CalcHost() = default;
  // Cursor to row 2, column 1 (pass start, after the no-equals notice).
  virtual void cursor_home() = 0;
  // Console output of text from at in yellow (colour 14), foreground back to 15 afterwards;
  // with line_end a line end follows. Text that runs past column 80 continues on the next row.
  virtual void show_result(ScreenPos at, std::string_view text, bool line_end) = 0;
  // The library's message box; returns after a key.
  virtual void message_box(std::string_view title, const std::vector<Text>& lines) = 0;
  virtual void bell() = 0;
  // One line to the printer device (raises the printer errors).
  virtual void print_line(std::string_view line) = 0;
};

}  // namespace weza::engine
