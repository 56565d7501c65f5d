// Writing on the sheet: overwrite typing of characters, the symbol keys, the date and the file
// name, each stored at the cell before the advanced cursor through the sheet texts' door.
#pragma once

#include <string>
#include <string_view>

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

// Whether a typing or symbol command shows the line number after its character (the characters
// that reach across lines do).
enum class LineNumber { Keep, Show };
// Whether a stored text also goes into the calculation text, or into the display text alone.
enum class CalcText { Leave, Write };
// The decimal-point note: shown as a comma is typed, or once after a paste that held commas.
enum class CommaNote { Typed, Pasted };

class SheetTyping {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    uilib::Library& lib;
    SheetScreen& screen;
  };
  explicit SheetTyping(Context c) : c_(c) {}

  // A character key on the sheet, by what the character is: a digit, a letter, a symbol key
  // (comma, quote, power, percent) or any other character.
  Next type_char(unsigned char code);
  Next type_digit(char digit);
  Next type_letter(char letter);
  Next type_quote();
  Next type_power();
  Next type_percent();
  Next type_comma();
  // A comma of a paste: written as a typed one, its note left to the paste's end.
  Next type_pasted_comma();
  void show_comma_note(CommaNote after);
  Next type_other(char typed_char);

  Next insert_symbol(std::string_view symbol, LineNumber line_number);
  Next insert_percent();
  Next insert_brace();
  Next insert_date();
  Next insert_file_name();

  // The date as ALT+F7 writes it: MM-DD-YYYY.
  std::string date_text() const;

 private:
  // After one character was written at the cursor.
  void advance();
  void show_line_number_after(LineNumber line_number, int row_before);
  Next type_key_char(char typed_char, LineNumber line_number);
  // The typed character stored at the cell before the cursor: the display text takes it, the
  // calculation text takes what the typing rule makes of it.
  Next store_typed_key(char typed_char);
  void store_key(std::string_view text, CalcText calc_text);
  Next insert_display_only(const std::string& text);
  Next write_comma();
  void write_at_cursor(std::string_view text);

  Context c_;
};

}  // namespace weza::editor
