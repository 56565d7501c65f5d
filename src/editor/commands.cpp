// The editor's own commands: switches, symbols, date and file name, inserting and deleting
// characters and rows, and the hand-over of F1.
#include <algorithm>
#include <cstdio>

#include "core/cp437.hpp"
#include "editor/program.hpp"

namespace weza::editor {

using namespace weza::literals;

// The switches repaint the bars and leave the cursor where the user was (row 2, column 1 from
// the header bar), its line number shown: redraw bars alone would leave it on row 2 under the
// line number of the row it came from.
Next Program::toggle_rounding() {
  ed.options.rounding = engine::toggled(ed.options.rounding);
  return repaint_bars();
}

Next Program::repaint_bars() {
  if (!ed.modes.bars_hidden) {
    redraw_bars();
    place_cursor_on_sheet(user_cell());
  }
  return Next::MainLoop;
}

Next Program::toggle_wegdruck() {
  ed.options.wegdruck = engine::toggled(ed.options.wegdruck);
  redraw_bars();
  place_cursor_on_sheet(user_cell());
  return Next::MainLoop;
}

Next Program::hide_bars() {
  ed.modes.bars_hidden = true;
  m.console.locate({Row{25}, Col{1}});
  m.console.print(blanks(80));
  m.console.locate({Row{1}, Col{1}});
  m.console.print(blanks(80));
  m.console.locate({Row{1}, Col{1}});
  show_line_number();
  return Next::MainLoop;
}

Next Program::insert_symbol(std::string_view symbol, LineNumber line_number) {
  const int r = ed.cursor.row, c = ed.cursor.col;
  advance();
  store_key(symbol, CalcText::Write);
  m.console.locate({Row{r}, Col{c}});
  m.console.print(symbol);
  if (line_number == LineNumber::Show) show_line_number();
  return Next::MainLoop;
}

Next Program::insert_percent() {
  return insert_symbol("%", LineNumber::Keep);  // the calculation text receives 0xAC
}

Next Program::insert_brace() {
  const bool closing = ed.modes.next_brace == session::Brace::Close;
  ed.modes.next_brace = closing ? session::Brace::Open : session::Brace::Close;
  const std::string_view brace = closing ? "}" : "{";
  return insert_symbol(brace, LineNumber::Show);
}

std::string Program::date_text() const {
  const auto d = m.clock.today();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

// The date and the file name reach the display text only (store key leaves the calculation text).
Next Program::insert_display_only(const std::string& text) {
  const int r = ed.cursor.row, c = ed.cursor.col;
  redraw_sheet();
  m.console.locate({Row{r}, Col{c}});
  m.console.print(text);
  advance();
  if (!text.empty()) {
    store_key(text, CalcText::Leave);
  } else {
    m.console.locate(ed.cursor.at());  // nothing to write: one cell to the right
  }
  show_line_number();
  return Next::MainLoop;
}

Next Program::insert_date() {
  return insert_display_only(date_text());
}

Next Program::insert_file_name() {
  return insert_display_only(ed.file.name);
}

int Program::cursor_cell() const {
  return cell_position(ed.cursor.row, ed.cursor.col, ed.window.top_line);
}

// Every line command acts on both texts alike and ends with a redraw and the cursor back.
Next Program::after_line_command(ScreenPos cell) {
  redraw_sheet();
  m.console.locate(cell);
  return Next::MainLoop;
}

Next Program::insert_blank() {
  ed.sheet.replace(cursor_cell(), 0, " ", " ");
  return after_line_command(ed.cursor.at());
}

// The cells from the cursor to the end of its row move one to the right; the row's last cell
// gives way.
Next Program::insert_blank_in_row() {
  const int p = cursor_cell();
  const int keep = kColumnCount - ed.cursor.col;
  const Text& calc = ed.sheet.calc();
  const Text& display = ed.sheet.display();
  ed.sheet.replace(p, keep + 1, " " + mid(calc, p, keep), " " + mid(display, p, keep));
  return after_line_command(ed.cursor.at());
}

Next Program::insert_row() {
  const Text row = blanks(kColumnCount);
  ed.sheet.replace(cursor_cell(), 0, row, row);
  return after_line_command(ed.cursor.at());
}

// A deleted row or character leaves the texts their length: blanks come in at the end.
Next Program::delete_row() {
  ed.sheet.replace(cursor_cell(), kColumnCount, {}, {});
  ed.sheet.append_blanks(kColumnCount);
  return after_line_command(ed.cursor.at());
}

Next Program::delete_char() {
  ed.sheet.replace(cursor_cell(), 1, {}, {});
  ed.sheet.append_blanks(1);
  return after_line_command(ed.cursor.at());
}

// The two merge texts are trimmed separately and may differ in length; the door pads the
// shorter with blanks, so that the two sheet texts stay aligned cell by cell.
Next Program::insert_merge_texts() {
  ed.sheet.replace(cursor_cell(), 0, ed.merge.calc_text, ed.merge.display_text);
  redraw_sheet();
  ed.merge.pending = false;
  // The cursor may come hidden from the merge's dialog; the next key goes to row 2, column 1.
  place_cursor_on_sheet({Row{2}, Col{1}});
  return Next::MainLoop;
}

Next Program::start_calculation_pass() {
  redraw_sheet();
  redraw_bars();
  calc->set_previous_task_end(0);
  return Next::FindNextTask;
}

}  // namespace weza::editor
