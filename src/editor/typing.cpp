// Overwrite typing into the two sheet texts, the store routines every writing command uses, and
// the cursor keys.
#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "engine/segments.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
constexpr char kCalcPercent = engine::sym::kPercent;  // ¼: the percent sign as the engine reads it
}  // namespace

// After one character was written at (r, c).
void Program::advance() {
  // Column 80 wraps: after typing at (5,80) the cursor stands at (6,1).
  if (ed.cursor.row < 25 && ed.cursor.col < 80) {
    ed.cursor.col += 1;
  } else {
    ed.cursor.row += 1;
    ed.cursor.col = 1;
  }
}

// The cell the character was typed on: one before the advanced cursor's cell.
static int typed_cell(const EditorState& ed) {
  // Works on the position, not the column, so after a wrap to column 1 it still names the last
  // cell of the row above. The cursor must already have advanced.
  return cell_position(ed.cursor.row, ed.cursor.col, ed.window.top_line) - 1;
}

Next Program::store_typed_key(char typed_char) {
  const int pos = typed_cell(ed);
  ed.sheet.type(pos, std::string_view(&typed_char, 1));
  return Next::MainLoop;
}

// Which text a stored key reaches is the caller's to say: a symbol key writes both texts, the
// comma, the date and the file name the display text alone. It is never decided by comparing
// the text with the file name or the date: a sheet named "^" must still compute 2^3 as 8.
void Program::store_key(std::string_view text, CalcText calc_text) {
  const int pos = typed_cell(ed);
  if (calc_text == CalcText::Leave) {
    ed.sheet.overwrite_display(pos, text);
    return;
  }
  const std::string calc_key = text == "%" ? std::string(1, kCalcPercent) : std::string(text);
  ed.sheet.overwrite(pos, calc_key, text);
}

void Program::write_at_cursor(std::string_view text) {
  m.console.locate(ed.cursor.at());
  m.console.print(text);
}

// The key's own character written at the cursor and typed into the sheet texts.
Next Program::type_key_char(char typed_char, LineNumber line_number) {
  write_at_cursor(std::string_view(&typed_char, 1));
  advance();
  // show_line_number reloads ed.cursor from the console's position, so with Show that position,
  // not the one from advance, decides which cell is stored.
  if (line_number == LineNumber::Show) show_line_number();
  return store_typed_key(typed_char);
}

Next Program::type_digit(char digit) {
  return type_key_char(digit, LineNumber::Show);
}

Next Program::type_letter(char letter) {
  return type_key_char(letter, LineNumber::Keep);
}

Next Program::type_quote() {
  return type_key_char('"', LineNumber::Show);
}

Next Program::type_power() {
  return insert_symbol("^", LineNumber::Keep);
}

Next Program::type_percent() {
  write_at_cursor("%");
  advance();
  return store_typed_key(kCalcPercent);
}

Next Program::type_comma() {
  lib.message_box("INFO  DEZIMALPUNKT ",
                  {" ", "Zahlen bitte mit Dezimalpunkt statt Komma schreiben !",
                   "zB    10.5 + .5 = 11  ", " "});
  write_at_cursor(",");
  advance();
  // The comma is shown despite the message, but the calculation text keeps whatever that cell held
  // before.
  store_key(",", CalcText::Leave);
  return Next::MainLoop;
}

Next Program::type_other(char typed_char) {
  return type_key_char(typed_char, LineNumber::Keep);
}

// Only moves the cursor; neither sheet text is changed. At (1,1) it stays put.
Next Program::key_backspace() {
  int r = ed.cursor.row, c = ed.cursor.col;
  if (r < 2) r = 1;
  if (c > 1) {
    c -= 1;
  } else if (r > 1) {
    r -= 1;
    c = 80;
  }
  if (r == 25 && c > 1) c -= 1;
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next Program::key_enter() {
  int r = ed.cursor.row;
  if (r > 24) r = 24;
  m.console.locate({Row{r + 1}, Col{1}}, platform::CursorVisibility::Shown);
  show_line_number();
  // Enter on row 23 reaches row 24, has that line's number shown, and then the console cursor goes
  // to the top of the window.
  if (m.console.row() == 24) m.console.locate({Row{2}, Col{1}});
  return Next::MainLoopStart;
}

Next Program::key_extended_enter() {
  if (ed.cursor.row == 1) return Next::EndOfCalculation;
  int r = ed.cursor.row;
  if (r > 24) r = 24;
  return place_cursor_and_restart({Row{r + 1}, Col{1}});
}

Next Program::key_tab() {
  int r = ed.cursor.row, c = ed.cursor.col;
  if (r < 2) r = 1;
  if (c < 72 && r < 25) c += 10;
  // From column 62 on, a tab ends the row: on row 5, 62 becomes 72, then 80, then (6,1), while 61
  // just becomes 71.
  if (c >= 72) c = 80;
  if (c == 80 && r < 25) {
    r += 1;
    c = 1;
  }
  if (r >= 25 && c < 70) c += 10;
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next Program::key_down() {
  const int r = ed.cursor.row, c = ed.cursor.col;
  if (r >= 24) {
    m.console.locate({Row{r + 1}, Col{c}});
    show_line_number();
    return scroll_down();
  }
  // Leaving the header bar repaints it, which removes a highlight left there.
  if (r == 1) redraw_bars();
  return place_cursor_and_restart({Row{r + 1}, Col{c}});
}

Next Program::key_up() {
  const int r = ed.cursor.row, c = ed.cursor.col;
  if (r <= 2 && ed.window.top_line == 1) {
    ed.cursor.row = 1;
    return header_highlight();
  }
  if (r <= 2) {
    ed.cursor.row = 2;
    // Lowered before the line number is shown and the sheet drawn, since both count from the top
    // line.
    ed.window.top_line -= 1;
    show_line_number();
    redraw_sheet();
    // redraw_sheet leaves the console cursor near the bottom of the window, so it is put back on
    // row 2 here.
    m.console.locate({Row{2}, Col{c}}, platform::CursorVisibility::Shown);
    return Next::MainLoop;
  }
  return place_cursor_and_restart({Row{r - 1}, Col{c}});
}

Next Program::key_page_down() {
  int r = ed.cursor.row;
  // Moves seven rows within the window without scrolling, to row 23 at most: row 10 goes to 17,
  // row 20 to 23.
  if (r > 16) r = 16;
  return place_cursor_and_restart({Row{r + 7}, Col{ed.cursor.col}});
}

Next Program::key_page_up() {
  int r = ed.cursor.row;
  // Nine rows up; a row below 10 counts as 11 and so lands on row 2, the first sheet row.
  if (r < 10) r = 11;
  return place_cursor_and_restart({Row{r - 9}, Col{ed.cursor.col}});
}

Next Program::key_home() {
  return place_cursor_and_restart({Row{2}, Col{1}});
}

Next Program::key_end() {
  return place_cursor_and_restart({Row{24}, Col{80}});
}

Next Program::key_right() {
  int r = ed.cursor.row, c = ed.cursor.col;
  if (r < 2) r = 1;
  if (c < 80 && r <= 24) {
    c += 1;
  } else if (c == 80 && r < 24) {
    r += 1;
    c = 1;
  }
  if (r >= 25 && c < 80) c += 1;
  // In the header bar a step is two columns, 10 to 12, handed to header_highlight through
  // ed.cursor.
  if (r == 1 && c < 80) {
    ed.cursor.row = r;
    ed.cursor.col = c + 1;
    return header_highlight();
  }
  return place_cursor_and_restart({Row{r}, Col{c}});
}

Next Program::key_left() {
  int r = ed.cursor.row, c = ed.cursor.col;
  if (r < 2) r = 1;
  // Wrapping back starts at row 3, so the cursor stays at (2,1) and does not slip into the header
  // bar.
  if (c <= 1 && r > 2) {
    r -= 1;
    c = 80;
  } else if (c > 1 && r > 0) {
    c -= 1;
  }
  if (r == 25 && c > 1) c -= 1;
  if (r == 1) {
    // One column is already off here: from 20 the header step goes to 19 - 7 = 12, and from 8 it
    // wraps round to 74.
    c = c >= 10 ? c - 7 : 74;
    ed.cursor.row = r;
    ed.cursor.col = c;
    return header_left_step();
  }
  return place_cursor_and_restart({Row{r}, Col{c}});
}

}  // namespace weza::editor
