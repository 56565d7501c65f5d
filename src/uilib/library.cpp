// Library set-up and the library's error handler.
#include "uilib/library.hpp"

#include <string>

#include "core/cp437.hpp"
#include "strings/german_case.hpp"

namespace weza::uilib {

using namespace weza::literals;

Library::Library(platform::Machine& m)
    : mouse(m.mouse), m_(m), monochrome_(input::monochrome_flag(m.video.equipment_word())) {}

void Library::initialise(int drive_letters_flag) {
  keys = input::KeyTexts{};
  monochrome_ = input::monochrome_flag(m_.video.equipment_word());
  windows = WindowStack{};
  m_.video.set_box_rows({});
  mouse.set_button_keys();
  mouse.set_present(mouse.detect());
  colours.choose(monochrome());
  drive_letters = drive_letters_flag;
}

void Library::handle_library_error(int number) {
  if (number == err::kDiskNotReady) {
    const Text line = " Fehler beim Zugriff auf Laufwerk "_cp437.str() + current_drive() + ": ";
    const InputResult answer =
        input_dialog(" Error ", {line}, "Neues Laufwerk", "", 1, 1, input::kTextChars, keys.enter);
    // An empty answer keeps the current drive; the operation is tried again either way, so the
    // user can insert a disk and just press Enter.
    if (!answer.value.empty()) select_drive(strings::to_upper(answer.value[0]));
    return;
  }
  const std::string digits = std::to_string(number < 0 ? -number : number);
  message_box(" Error ", {" Im Modul STDLIB ist der ", " Fehler Nr." + digits + " aufgetreten",
                          " Das Programm wird abgebrochen"});
  m_.console.new_line();
  // The entry prints this once the terminal is back to normal, where the box is gone.
  throw FatalExit{"Im Modul STDLIB ist der Fehler Nr." + digits +
                      " aufgetreten. Das Programm wird abgebrochen.",
                  1};
}

}  // namespace weza::uilib
