// Start-up, the one loop over the editor's entries, and the key table.
#include "editor/program.hpp"

#include <utility>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "files/recovery.hpp"

namespace weza::editor {

using namespace weza::literals;

Program::Program(platform::Machine& machine, const Edition& chosen, StartFile start_file)
    : m(machine),
      edition(chosen),
      lib(machine),
      calc(engine::make_calculator(chosen.precision)),
      host(machine, lib, ed),
      file_commands(ed, *calc, lib, machine, *this),
      printing(ed, machine),
      menu_bar(lib),
      help(ed, *calc, lib, machine, *this, help_dirs),
      info(lib, chosen.precision),
      start_file_(std::move(start_file)) {}

void Program::start_up() {
  // Keyboard tables, mouse detection, menu colours and the library's colour scheme.
  lib.initialise(1);
  lib.current_drive = [this] { return static_cast<char>(m.files.current_drive() + 65); };
  lib.select_drive = [this](char letter) { m.files.select_drive(letter - 65); };
  if (lib.mouse.present()) lib.mouse.set_speed(10, 10);
  lib.mouse.set_button_keys();
  // Colour 0 shows as blue and colour 7 as bright white from here on.
  m.video.set_palette(0, 1);
  m.video.set_palette(7, 15);
  ed.cursor.col = 1;
  ed.cursor.row = 1;
}

void Program::run() {
  start_up();
  welcome_screen();
  Next next = new_sheet();
  if (!start_file_.name.empty()) next = open_start_file();
  loop(next);
}

// The load itself is the file commands' own, so the start file fails and succeeds exactly as F3
// does. Only a file that is not there is no failure: like a text editor, the program then starts
// the new sheet under that name.
Next Program::open_start_file() {
  ed.file.name = start_file_.name;
  try {
    return file_commands.read_sheet_file();
  } catch (const Fault& fault) {
    if (fault.number == err::kFileNotFound) {
      // A failed read gives back the name from before it; the new sheet takes this one.
      ed.file.name = start_file_.name;
      return Next::MainLoopStart;
    }
    return calc->handle_error(fault, host);
  }
}

void Program::loop(Next next) {
  while (next != Next::Exit) {
    try {
      next =
          run_handling_faults([&] { return step(next); },
                              [&](const Fault& fault) { return calc->handle_error(fault, host); });
    } catch (const platform::TerminalGone& gone) {
      // The terminal is back as it was; what the user did not save is written before the end.
      throw FatalExit{files::save_unsaved_work(ed, m.files, files::recovery_places_of_process()),
                      gone.exit_status()};
    }
  }
}

Next Program::step(Next next) {
  switch (next) {
    case Next::MainLoopStart:
      return main_loop_start();
    case Next::MainLoop:
      return main_loop();
    case Next::EndOfCalculation:
      calc->set_previous_task_end(0);
      return Next::MainLoopStart;
    case Next::FindNextTask:
      return calc->find_next_task(host.calc_text(), ed.options, host);
    case Next::Exit:
      break;
  }
  return Next::Exit;
}

Next Program::main_loop_start() {
  m.console.color(15);
  ed.cursor.row = 2;
  ed.cursor.col = 1;
  show_line_number();
  return Next::MainLoop;
}

Next Program::main_loop() {
  ed.dispatch.from_header_bar = false;
  for (;;) {
    const std::string key = lib.read_key();
    m.console.color(15);
    ed.cursor.row = m.console.row();
    ed.cursor.col = m.console.col();
    m.console.locate(ed.cursor.at(), platform::CursorVisibility::Shown);
    remember_screen_at_key();
    if (key == "\r" && ed.cursor.row == 1) return header_command();
    if (key.empty()) continue;
    // An extended key's text is 0 and its scan code; a character key's is the character.
    if (key.size() > 1) return dispatch_extended(static_cast<unsigned char>(key.back()));
    return dispatch_char(static_cast<unsigned char>(key[0]));
  }
}

Next Program::dispatch_char(unsigned char code) {
  switch (code) {
    case 27:
      return quit_confirmation();
    case ',':
      return type_comma();
    case '"':
      return type_quote();
    case '^':
      return type_power();
    case '%':
      return type_percent();
    case 8:
      return key_backspace();
    case 13:
      return key_enter();
    case 9:
      return key_tab();
    default:
      break;
  }
  const char typed = static_cast<char>(code);
  if (code >= '0' && code <= '9') return type_digit(typed);
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == 0x81 ||
      code == 0x84 || code == 0x94 || code == 0x99 || code == 0x8E || code == 0x9A)
    return type_letter(typed);
  return type_other(typed);
}

// Every choice runs its command. The file commands with a dialog start from the cleared screen
// and give the sheet back themselves; every other command runs on the sheet screen as the user
// left it (results included), with the cursor where the user was, so that nothing is written
// unseen on a menu screen and nothing lands in the header row.
Next Program::main_menu() {
  const menus::MenuChoice choice = menu_bar.choose(main_menu_lists());
  const Command* chosen = command_at_menu(choice.menu, choice.item);
  if (chosen == nullptr) return screen_as_at_key();
  if (chosen->menu.screen != MenuScreen::Cleared) screen_as_at_key();
  return chosen->menu_action()(*this);
}

Next Program::beep_and_restart() {
  m.console.beep();
  return Next::MainLoopStart;
}

Next Program::place_cursor_and_restart(ScreenPos cell) {
  m.console.locate(cell, platform::CursorVisibility::Shown);
  return Next::MainLoopStart;
}

}  // namespace weza::editor
