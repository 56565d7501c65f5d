// The screen and dialog library: its state (window stack, colour scheme, key texts, mouse set-up)
// and its routines (message box, read key, line editor and input dialog). The program owns one
// Library.
//
// Failures inside the library's routines go to the library's own handler: error 71 (drive not
// ready) asks for another drive and retries; any other shows the fatal box and ends the program
// (FatalExit). guard() is that boundary; every public routine runs inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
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

// What one line editor call reads and hands back: the text, the cursor position (1-based), the
// first-key flag, the mode (0 insert, 1 overwrite) and the key that ended editing.
struct LineEdit {
  Text text;
  int cursor = 1;
  int first_key = 0;
  int mode = 0;
  std::string key;
};

class Library {
 public:
  explicit Library(platform::Machine& m);

  // Keyboard tables, monochrome flag, cursor shapes, window area, mouse button keys and mouse
  // detection; then the colour scheme for the display and the drive letters flag.
  void initialise(int drive_letters_flag);

  // Waits for one key (or mouse movement / button when the mouse is present) and returns its key
  // text, never empty. A wheel notch is one Up or Down: a step of a menu's or a dialog's choice.
  // A paste comes as the text of one field (platform::Keyboard::poll).
  std::string read_key();
  // The same for the sheet: the key with its origin, or the end of a paste (empty key), as the
  // keyboard queued them (platform::Keyboard::poll_entry). A wheel notch is three rows, each
  // given as the wheel key of its way (scan::kWheelUp, scan::kWheelDown), so that the sheet can
  // tell the wheel from the arrows.
  platform::KeyEntry read_sheet_key();

  // Framed box centred on the bottom row; waits for a key; restores the screen. At most 23
  // lines of at most 76 characters are shown, so the box never leaves the screen.
  void message_box(std::string_view title, const std::vector<Text>& lines);

  // The framed input dialog with its line editor.
  InputResult input_dialog(std::string_view title, const std::vector<Text>& lines,
                           std::string_view label, std::string_view value, int max_length,
                           int field_width, std::string_view accepted, std::string_view end_keys);

  // Edits edit.text in the field at field_start until a key of end_keys; see LineEdit.
  void line_editor(LineEdit& edit, ScreenPos field_start, int max_length, int visible_width,
                   std::string_view accepted, std::string_view end_keys, std::uint8_t attr);

  // Runs op inside the library's error boundary.
  template <class Op>
  auto guard(Op&& op) -> decltype(op()) {
    for (;;) {
      try {
        return op();
      } catch (const Fault& f) {
        handle_library_error(f.number);  // returns only to retry (drive not ready)
      } catch (const std::bad_alloc&) {
        handle_library_error(err::kOutOfMemory);
      }
    }
  }

  platform::Machine& machine() { return m_; }
  // The monochrome flag: taken from the equipment word when the library is built and again by
  // initialise().
  bool monochrome() const { return monochrome_ != 0; }

  input::KeyTexts keys;
  input::Mouse mouse;
  WindowStack windows;
  ColourScheme colours;
  int drive_letters = 0;

  // Hooks to the DOS file services for the drive dialog: the letter of the current drive, and
  // the drive the user chose (its letter in capitals). A letter that names no drive must leave
  // the current drive as it is. Until the file services set them, the drive is C: and choosing
  // does nothing.
  std::function<char()> current_drive = [] { return 'C'; };
  std::function<void(char)> select_drive = [](char) {};

 private:
  // Error 71: drive dialog, then return so that guard() retries. Others: fatal box, FatalExit.
  void handle_library_error(int number);
  // Who reads a key: the sheet takes a paste as it is and the wheel as its own keys, every other
  // reader a paste as one field's text and the wheel as arrows.
  enum class Reader { Field, Sheet };
  platform::KeyEntry wait_for_key(Reader reader);
  void show_message_box(std::string_view title, const std::vector<Text>& lines);
  InputResult show_input_dialog(std::string_view title, const std::vector<Text>& lines,
                                std::string_view label, std::string_view value, int max_length,
                                int field_width, std::string_view accepted,
                                std::string_view end_keys);
  void edit_line(LineEdit& edit, ScreenPos field_start, int max_length, int visible_width,
                 std::string_view accepted, std::string_view end_keys, std::uint8_t attr);

  platform::Machine& m_;
  int monochrome_ = 0;
  // When read key last delivered a button's key, and how often it has repeated since the press.
  double button_key_at_ = 0;
  int button_repeats_ = 0;
  // Up (negative) or Down keys the wheel still owes: one notch is several keys in the sheet.
  int wheel_steps_ = 0;
  std::string wheel_step(Reader reader);
};

}  // namespace weza::uilib
