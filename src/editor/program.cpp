// Start-up, the wiring of the editor's parts, the one loop over the editor's entries and the
// dispatch of each key through the command table.
#include "editor/program.hpp"

#include <utility>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "editor/commands_table.hpp"
#include "editor/welcome_screen.hpp"
#include "files/recovery.hpp"
#include "files/sheet_file_guard.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
HeaderWordAt header_word_of(CommandId id) {
  const HeaderWord& word = command(id).header;
  return {word.word, word.col};
}
// Whether a key of the sheet is typing (a character written at the cursor), part of a paste or
// anything else; what dispatch_char writes at the cursor is typing.
KeyKind key_kind(const platform::KeyEntry& entry) {
  if (entry.paste_end || entry.origin == platform::KeyOrigin::Pasted) return KeyKind::Pasted;
  if (entry.key.size() != 1) return KeyKind::Other;
  const auto code = static_cast<unsigned char>(entry.key[0]);
  if (code == 27 || code == 8 || code == 13 || code == 9 || command_for_control(code) != nullptr)
    return KeyKind::Other;
  return KeyKind::Typed;
}
}  // namespace

Program::Program(platform::Machine& machine, const Edition& chosen, StartFile start_file)
    : m(machine),
      edition(chosen),
      lib(machine),
      calc(engine::make_calculator(chosen.precision)),
      host(machine, lib, ed),
      screen({machine, ed, header_bar_text(), header_word_of(CommandId::Wegdruck)}),
      printing(ed, machine),
      header({machine, ed, screen, printing, header_word_of}),
      typing({machine, ed, lib, screen}),
      cursor({machine, ed, screen, header}),
      paste({machine, ed, typing, cursor}),
      lines({machine, ed, screen}),
      switches({machine, ed, screen}),
      blocks({machine, ed, lib, screen}),
      undo({machine, ed, screen, history}),
      questions({machine, ed, lib, *calc, screen, *this}),
      file_commands(ed, *calc, lib, machine, *this),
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
  // What saves of killed processes left in the start directory.
  m.files.remove_stale_temporaries();
}

void Program::run() {
  start_up();
  show_welcome_screen(m, edition.banner);
  Next next = new_sheet();
  if (!start_file_.name.empty()) next = open_start_file();
  loop(next);
}

// The load itself is the file commands' own, so the start file fails and succeeds exactly as F3
// does. Only a file that is not there is no failure: like a text editor, the program then starts
// the new sheet under that name; so does an empty file (what touch leaves), which holds nothing
// to load and which F2 may write over. Any other file that is not a sheet file shows its box
// over the empty sheet, under no name.
Next Program::open_start_file() {
  ed.file.name = start_file_.name;
  const auto not_there_yet = [&](const Fault& fault) {
    return fault.number == err::kFileNotFound ||
           (fault.number == err::kNotASheetFile && files::is_empty_file(m.files, start_file_.name));
  };
  return run_handling_faults([&] { return file_commands.read_sheet_file(); },
                             [&](const Fault& fault) {
                               if (!not_there_yet(fault)) return calc->handle_error(fault, host);
                               // A failed read gives back the name from before it; the new
                               // sheet takes this one.
                               ed.file.name = start_file_.name;
                               return Next::MainLoopStart;
                             });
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
  screen.show_line_number();
  return Next::MainLoop;
}

Next Program::main_loop() {
  ed.dispatch.from_header_bar = false;
  for (;;) {
    const platform::KeyEntry entry = read_sheet_key();
    m.console.color(15);
    ed.cursor.row = m.console.row();
    ed.cursor.col = m.console.col();
    m.console.locate(ed.cursor.at(), platform::CursorVisibility::Shown);
    screen.remember_screen_at_key();
    ed.sheet.forget_changes();  // from here on, changed() is what this key's command changed
    if (!entry.key.empty() || entry.paste_end)
      history.key_came(key_kind(entry), m.clock.seconds_since_midnight());
    // A paste is typing: none of its keys is a command, its line ends never jump back.
    if (entry.paste_end) return paste.end(*entry.paste_end);
    if (entry.origin == platform::KeyOrigin::Pasted) {
      if (screen.bring_cursor_cell_into_window()) return paste.key(entry.key);
      // A paste on the header bar writes nothing and runs no header word: one bell for it.
      if (paste.refused_on_header_bar()) return refuse_on_header_bar();
      screen.restore_screen_at_key();
      return Next::MainLoop;
    }
    const std::string& key = entry.key;
    if (key == "\r" && ed.cursor.row == 1) return header_command();
    if (key.empty()) continue;
    // An extended key's text is 0 and its scan code; a character key's is the character.
    if (key.size() > 1) return dispatch_extended(static_cast<unsigned char>(key.back()));
    return dispatch_char(static_cast<unsigned char>(key[0]));
  }
}

// The undo step of the key before is closed, and the screen for the next key taken, while the
// program waits for that key, after the last key's answer is on the screen, with the cursor as
// the next key will find it (the wait moves nothing and writes no cell): at the key, key_came
// finds the step closed and the screen needs no row copied. Where the key was queued already,
// they do it all at the key.
platform::KeyEntry Program::read_sheet_key() {
  m.front.when_shown([this] {
    ed.cursor.row = m.console.row();
    ed.cursor.col = m.console.col();
    history.close_step_before_key();
    screen.remember_screen_at_key();
  });
  struct TakeBack {
    platform::Front& front;
    ~TakeBack() { front.when_shown(nullptr); }
  } take_back{m.front};
  return lib.read_sheet_key();
}

Next Program::dispatch_char(unsigned char code) {
  if (const Command* c = command_for_control(code)) return run(*c, c->action);
  switch (code) {
    case 27:
      return questions.quit_confirmation();
    case 8:
      return cursor.backspace();
    case 13:
      return cursor.enter();
    case 9:
      return cursor.tab();
    default:
      break;
  }
  // Every other character is written at the cursor's cell.
  if (!screen.bring_cursor_cell_into_window()) return refuse_on_header_bar();
  return typing.type_char(code);
}

// The command table names the action of each function, cursor, ALT and CTRL key; every key
// outside the table beeps.
Next Program::dispatch_extended(int code) {
  if (const Command* c = command_for_key(code)) return run(*c, c->action);
  m.console.beep();
  return Next::MainLoopStart;
}

// The key, the menu item and the header word of a command all start here, so that each works at
// the cell its key would, wherever the cursor stands.
Next Program::run(const Command& c, Action action) {
  if (c.works == Works::AtCursorCell && !screen.bring_cursor_cell_into_window())
    return refuse_on_header_bar();
  return action(*this);
}

// The header bar is no place to write: a bell, and the bar stays as it was at the key (also
// after a menu opened there).
Next Program::refuse_on_header_bar() {
  screen.restore_screen_at_key();
  m.console.beep();
  return Next::MainLoop;
}

// Enter on row 1 runs the command of the word under the cursor, as the header bar's command.
Next Program::header_command() {
  ed.dispatch.from_header_bar = true;
  const int col = ed.cursor.col;
  m.console.locate({Row{2}, Col{1}});
  const std::optional<CommandId> id = header.command_at(col);
  if (!id) return Next::MainLoop;
  const Command& c = command(*id);
  return run(c, c.header_action());
}

// Every choice runs its command. The file commands with a dialog start from the cleared screen
// and give the sheet back themselves; every other command runs on the sheet screen as the user
// left it (results included), with the cursor where the user was, so that nothing is written
// unseen on a menu screen and nothing lands in the header row.
Next Program::main_menu() {
  const menus::MenuChoice choice = menu_bar.choose(main_menu_lists());
  const Command* chosen = command_at_menu(choice.menu, choice.item);
  if (chosen == nullptr) return screen.screen_as_at_key();
  if (chosen->menu.screen != MenuScreen::Cleared) screen.screen_as_at_key();
  return run(*chosen, chosen->menu_action());
}

Next Program::start_calculation_pass() {
  screen.redraw_sheet();
  screen.redraw_bars();
  calc->set_previous_task_end(0);
  return Next::FindNextTask;
}

Next Program::new_sheet() {
  screen.sheet_replaced();
  ed.window.sheet_depth = 24;
  ed.window.top_line = 1;
  calc->reset_for_new_sheet();
  ed.merge.pending = false;
  ed.file.scroll_counter = 0;
  ed.modes.next_brace = session::Brace::Open;
  ed.sheet.assign(blanks(kSheetCells), blanks(kSheetCells));
  ed.sheet.set_result(blanks(kSheetCells));
  screen.show_new_sheet();
  calc->set_previous_task_end(0);
  return Next::MainLoopStart;
}

}  // namespace weza::editor
