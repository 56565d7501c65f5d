// The prompts at the bottom of the sheet and leaving the program (see questions.hpp).
#include "editor/questions.hpp"

#include "core/cp437.hpp"

namespace weza::editor {

using namespace weza::literals;

Next Questions::new_sheet_command() {
  if (!c_.screen.yes_no_question("Wollen Sie dieses Projekt wirklich verlassen (J/N) "_cp437))
    return c_.screen.answered_no();
  c_.m.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  return c_.view.new_sheet();
}

Text Questions::ask_reply(std::string_view prompt) {
  c_.screen.clear_bottom_rows();
  c_.m.console.locate({Row{24}, Col{10}});
  return c_.m.console.input_text(std::string(prompt) + "? ");
}

Next Questions::ask_unit() {
  c_.ed.options.unit = " " + ask_reply("Einheit (zB.  DM)  =  "_cp437);
  c_.screen.redraw_sheet();
  c_.screen.redraw_bars();
  return Next::FindNextTask;
}

Next Questions::ask_second_unit() {
  c_.ed.options.unit2 = " " + ask_reply("Einheit2 (zB.  DM)  =  "_cp437);
  c_.screen.redraw_sheet();
  c_.screen.redraw_bars();
  return Next::FindNextTask;
}

Next Questions::ask_placeholder(char which) {
  const std::string prompt =
      std::string(which == '!' ? "Platzhalter  (!) =  " : "Platzhalter  (?) =  ") + "? ";
  // A reply that is not a number is refused on row 23 and asked for again on row 24: the note
  // written below the prompt, on the last row, would scroll the whole screen up by one row.
  std::string reply;
  for (bool refused = false;; refused = true) {
    c_.screen.clear_bottom_rows();
    if (refused) {
      c_.m.console.locate({Row{23}, Col{10}});
      c_.m.console.print("Korrigieren Sie die Eingabe"_cp437);
    }
    c_.m.console.locate({Row{24}, Col{10}});
    reply = trim(c_.m.console.read_line(prompt));
    if (reply.empty() || c_.calc.accepts_number(reply)) break;
  }
  if (!reply.empty()) c_.calc.set_placeholder(which, reply);
  c_.screen.redraw_sheet();
  c_.lib.message_box("INFO PLATZHALTER  ",
                     {"Der Platzhalter ! hat den Wert " + c_.calc.placeholder_text('!'),
                      "Der Platzhalter ? hat den Wert " + c_.calc.placeholder_text('?'), " ",
                      "BITTE TASTE DRÜCKEN "_cp437});
  c_.screen.redraw_bars();
  return Next::FindNextTask;
}

Next Questions::quit_confirmation() {
  auto& con = c_.m.console;
  con.locate({Row{23}, Col{1}});
  con.print(blanks(79));
  con.locate({Row{24}, Col{1}});
  con.print(blanks(79));
  con.locate({Row{23}, Col{10}});
  const std::string answer = con.input_text("Wollen Sie W E Z wirklich verlassen (J/N) ? ");
  con.locate({Row{2}, Col{1}});
  if (is_yes(answer)) {
    con.cls();
    c_.m.video.reset_palette();
    con.locate({Row{1}, Col{1}});
    con.print("Schade .... bis bald !");
    farewell_ = "Schade .... bis bald !";
    return Next::Exit;
  }
  c_.screen.redraw_sheet();
  c_.screen.redraw_bars();
  return Next::FindNextTask;
}

}  // namespace weza::editor
