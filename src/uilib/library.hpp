// The screen and dialog library: its state (window stack, colour scheme, key texts, mouse set-up)
// and its routines (message box, read key, input dialog). The program owns one Library.
//
// Failures inside the library's routines go to the library's own handler: error 71 (drive not
// ready) asks for another drive and retries; any other shows the fatal box and ends the program
// (FatalExit). guard() is that boundary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fault.hpp"
#include "core/text.hpp"
#include "input/keytexts.hpp"
#include "input/mouse.hpp"
#include "platform/machine.hpp"
#include "uilib/colours.hpp"
#include "uilib/windows.hpp"

namespace weza::uilib {

struct InputResult {
  Text value;       // edited value, trailing blanks removed
  std::string key;  // the key that ended editing
};

class Library {
 public:
  explicit Library(platform::Machine& m);

  // Keyboard tables, monochrome flag, cursor shapes, window area and mouse detection; then the
  // colour scheme for the display and the drive letters flag.
  void initialise(int drive_letters_flag);

  // Waits for one key (or mouse movement / button when the mouse is present) and returns its key
  // text, never empty.
  std::string read_key();

  // Framed box centred on the bottom row; waits for a key; restores the screen.
  void message_box(std::string_view title, const std::vector<Text>& lines);

  // The framed input dialog with its line editor.
  InputResult input_dialog(std::string_view title, const std::vector<Text>& lines,
                           std::string_view label, std::string_view value, int max_length,
                           int field_width, std::string_view accepted, std::string_view end_keys);

  // Runs op inside the library's error boundary.
  template <class Op>
  auto guard(Op&& op) -> decltype(op()) {
    for (;;) {
      try {
        return op();
      } catch (const Fault& f) {
        handle_library_error(f.number);  // returns only to retry (drive not ready)
      }
    }
  }

  platform::Machine& machine() { return m_; }
  bool monochrome() const { return m_.video.monochrome(); }

  input::KeyTexts keys;
  input::Mouse mouse;
  WindowStack windows;
  ColourScheme colours;
  int drive_letters = 0;

 private:
  // Error 71: drive dialog, then return so that guard() retries. Others: fatal box, FatalExit.
  void handle_library_error(int number);

  platform::Machine& m_;
};

}  // namespace weza::uilib
