// The yes/no questions at the bottom of the sheet, the prompts for units and placeholders, and
// leaving the program.
#include "core/cp437.hpp"
#include "editor/program.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
// Only a reply of exactly one letter counts as yes. "Ja", a bare Enter or anything else is a no,
// so an unclear answer keeps the sheet.
bool is_yes(const std::string& answer) {
  return answer == "J" || answer == "j" || answer == "y" || answer == "Y";
}
}  // namespace

// Blanks columns 1 to 79 of both prompt rows on the screen alone. The sheet rows shown there are
// overwritten, so each caller has to see to a repaint once its dialog ends.
void Program::clear_bottom_rows() {
  m.console.locate({Row{23}, Col{1}});
  m.console.print(blanks(79), platform::LineEnd::Follows);
  m.console.locate({Row{24}, Col{1}});
  m.console.print(blanks(79));
}

// The question mark is added here, so callers pass the text without one. The question is still on
// the screen on return: a no is repainted by answered_no(), a yes by whatever the caller runs
// next.
bool Program::yes_no_question(std::string_view question) {
  clear_bottom_rows();
  m.console.locate({Row{23}, Col{10}});
  const std::string answer = m.console.input_text(std::string(question) + "? ");
  m.console.locate({Row{2}, Col{1}});
  return is_yes(answer);
}

Next Program::answered_no() {
  redraw_sheet();
  redraw_bars();
  return Next::FindNextTask;
}

Next Program::new_sheet_command() {
  if (!yes_no_question("Wollen Sie dieses Projekt wirklich verlassen (J/N) "_cp437))
    return answered_no();
  m.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  return new_sheet();
}

Text Program::ask_reply(std::string_view prompt) {
  clear_bottom_rows();
  m.console.locate({Row{24}, Col{10}});
  return m.console.input_text(std::string(prompt) + "? ");
}

Next Program::ask_unit() {
  // The blank in front is part of the stored unit: "DM" becomes " DM", and an empty reply leaves a
  // single blank, not an empty text.
  ed.options.unit = " " + ask_reply("Einheit (zB.  DM)  =  "_cp437);
  redraw_sheet();
  redraw_bars();
  return Next::FindNextTask;
}

Next Program::ask_second_unit() {
  ed.options.unit2 = " " + ask_reply("Einheit2 (zB.  DM)  =  "_cp437);
  redraw_sheet();
  redraw_bars();
  return Next::FindNextTask;
}

Next Program::ask_placeholder(char which) {
  const std::string prompt =
      std::string(which == '!' ? "Platzhalter  (!) =  " : "Platzhalter  (?) =  ") + "? ";
  // A reply that is not a number is refused on row 23 and asked for again on row 24: the note
  // written below the prompt, on the last row, would scroll the whole screen up by one row.
  std::string reply;
  for (bool refused = false;; refused = true) {
    clear_bottom_rows();
    if (refused) {
      m.console.locate({Row{23}, Col{10}});
      m.console.print("Korrigieren Sie die Eingabe"_cp437);
    }
    m.console.locate({Row{24}, Col{10}});
    reply = trim(m.console.read_line(prompt));
    // Trimming makes a reply of blanks count as empty. An empty reply leaves the loop before the
    // number check and keeps the placeholder's old value; the box below still shows both values.
    if (reply.empty() || calc->accepts_number(reply)) break;
  }
  if (!reply.empty()) calc->set_placeholder(which, reply);
  redraw_sheet();
  lib.message_box("INFO PLATZHALTER  ",
                  {"Der Platzhalter ! hat den Wert " + calc->placeholder_text('!'),
                   "Der Platzhalter ? hat den Wert " + calc->placeholder_text('?'), " ",
                   "BITTE TASTE DRÜCKEN "_cp437});
  redraw_bars();
  return Next::FindNextTask;
}

Next Program::quit_confirmation() {
  auto& con = m.console;
  con.locate({Row{23}, Col{1}});
  con.print(blanks(79));
  con.locate({Row{24}, Col{1}});
  con.print(blanks(79));
  con.locate({Row{23}, Col{10}});
  const std::string answer = con.input_text("Wollen Sie W E Z wirklich verlassen (J/N) ? ");
  con.locate({Row{2}, Col{1}});
  if (is_yes(answer)) {
    con.cls();
    // Undoes the two palette changes of start_up(), which would otherwise outlast the editor.
    m.video.reset_palette();
    con.locate({Row{1}, Col{1}});
    con.print("Schade .... bis bald !");
    farewell_ = "Schade .... bis bald !";
    // Exit ends loop() and with it run(), after which the caller can fetch the text from
    // farewell().
    return Next::Exit;
  }
  redraw_sheet();
  redraw_bars();
  return Next::FindNextTask;
}

}  // namespace weza::editor
