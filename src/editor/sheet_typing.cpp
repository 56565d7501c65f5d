// Overwrite typing into the two sheet texts and the store routines every writing command uses
// (see sheet_typing.hpp).
#include "editor/sheet_typing.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/cp437.hpp"
#include "engine/symbols.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
constexpr char kCalcPercent = engine::sym::kPercent;  // ¼: the percent sign as the engine reads it

// The cell the character was typed on: one before the advanced cursor's cell.
int typed_cell(const EditorState& ed) {
  return cursor_cell(ed) - 1;
}
}  // namespace

void SheetTyping::advance() {
  auto& cursor = c_.ed.cursor;
  if (cursor.row < 25 && cursor.col < 80) {
    cursor.col += 1;
  } else {
    cursor.row += 1;
    cursor.col = 1;
  }
}

// The keys that keep the line number keep it only within the row: a character written at column
// 80 takes the cursor to the next row, whose number the bar shows.
void SheetTyping::show_line_number_after(LineNumber line_number, int row_before) {
  if (line_number == LineNumber::Show || c_.ed.cursor.row != row_before)
    c_.screen.show_line_number();
}

Next SheetTyping::store_typed_key(char typed_char) {
  c_.ed.sheet.type(typed_cell(c_.ed), std::string_view(&typed_char, 1));
  c_.screen.scroll_to_cursor();
  return Next::MainLoop;
}

// Which text a stored key reaches is the caller's to say: a symbol key writes both texts, the
// comma, the date and the file name the display text alone. It is never decided by comparing
// the text with the file name or the date: a sheet named "^" must still compute 2^3 as 8.
void SheetTyping::store_key(std::string_view text, CalcText calc_text) {
  const int pos = typed_cell(c_.ed);
  if (calc_text == CalcText::Leave) {
    c_.ed.sheet.overwrite_display(pos, text);
    return;
  }
  const std::string calc_key = text == "%" ? std::string(1, kCalcPercent) : std::string(text);
  c_.ed.sheet.overwrite(pos, calc_key, text);
}

void SheetTyping::write_at_cursor(std::string_view text) {
  c_.m.console.locate(c_.ed.cursor.at());
  c_.m.console.print(text);
}

// The key's own character written at the cursor and typed into the sheet texts.
Next SheetTyping::type_key_char(char typed_char, LineNumber line_number) {
  const int row = c_.ed.cursor.row;
  write_at_cursor(std::string_view(&typed_char, 1));
  advance();
  show_line_number_after(line_number, row);
  return store_typed_key(typed_char);
}

Next SheetTyping::type_char(unsigned char code) {
  switch (code) {
    case ',':
      return type_comma();
    case '"':
      return type_quote();
    case '^':
      return type_power();
    case '%':
      return type_percent();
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

Next SheetTyping::type_digit(char digit) {
  return type_key_char(digit, LineNumber::Show);
}

Next SheetTyping::type_letter(char letter) {
  return type_key_char(letter, LineNumber::Keep);
}

Next SheetTyping::type_quote() {
  return type_key_char('"', LineNumber::Show);
}

Next SheetTyping::type_power() {
  return insert_symbol("^", LineNumber::Keep);
}

Next SheetTyping::type_percent() {
  const int row = c_.ed.cursor.row;
  write_at_cursor("%");
  advance();
  show_line_number_after(LineNumber::Keep, row);
  return store_typed_key(kCalcPercent);
}

void SheetTyping::show_comma_note(CommaNote after) {
  std::vector<Text> lines = {" ", "Zahlen bitte mit Dezimalpunkt statt Komma schreiben !",
                             "zB    10.5 + .5 = 11  ", " "};
  if (after == CommaNote::Pasted)
    lines.insert(lines.begin() + 1, "Der eingefügte Text enthält Kommas."_cp437);
  c_.lib.message_box("INFO  DEZIMALPUNKT ", lines);
}

Next SheetTyping::type_comma() {
  show_comma_note(CommaNote::Typed);
  return write_comma();
}

Next SheetTyping::type_pasted_comma() {
  return write_comma();
}

// The comma reaches the display text alone, as the typing rule says.
Next SheetTyping::write_comma() {
  const int row = c_.ed.cursor.row;
  write_at_cursor(",");
  advance();
  show_line_number_after(LineNumber::Keep, row);
  store_key(",", CalcText::Leave);
  c_.screen.scroll_to_cursor();
  return Next::MainLoop;
}

Next SheetTyping::type_other(char typed_char) {
  return type_key_char(typed_char, LineNumber::Keep);
}

Next SheetTyping::insert_symbol(std::string_view symbol, LineNumber line_number) {
  const int r = c_.ed.cursor.row, c = c_.ed.cursor.col;
  advance();
  store_key(symbol, CalcText::Write);
  c_.m.console.locate({Row{r}, Col{c}});
  c_.m.console.print(symbol);
  show_line_number_after(line_number, r);
  c_.screen.scroll_to_cursor();
  return Next::MainLoop;
}

Next SheetTyping::insert_percent() {
  return insert_symbol("%", LineNumber::Keep);  // the calculation text receives 0xAC
}

Next SheetTyping::insert_brace() {
  auto& next_brace = c_.ed.modes.next_brace;
  const bool closing = next_brace == session::Brace::Close;
  next_brace = closing ? session::Brace::Open : session::Brace::Close;
  return insert_symbol(closing ? "}" : "{", LineNumber::Show);
}

std::string SheetTyping::date_text() const {
  const auto d = c_.m.clock.today();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

// The date and the file name reach the display text only. The text is painted from the sheet,
// not printed at the cursor, so that a text that runs past row 24, column 80 never covers the
// status line; the cursor goes behind it (one cell to the right when there is nothing to write)
// and the window follows it down as it does a typed character.
Next SheetTyping::insert_display_only(const std::string& text) {
  auto& cursor = c_.ed.cursor;
  if (!text.empty()) c_.ed.sheet.overwrite_display(cursor_cell(c_.ed), text);
  const int behind = cursor.col - 1 + std::max(len(text), 1);
  cursor.row += behind / kColumnCount;
  cursor.col = behind % kColumnCount + 1;
  c_.screen.redraw_sheet();
  c_.screen.scroll_to_cursor();
  c_.screen.place_cursor_on_sheet(cursor.at());
  return Next::MainLoop;
}

Next SheetTyping::insert_date() {
  return insert_display_only(date_text());
}

Next SheetTyping::insert_file_name() {
  return insert_display_only(c_.ed.file.name);
}

}  // namespace weza::editor
