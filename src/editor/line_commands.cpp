// Inserting and deleting characters and rows (see line_commands.hpp).
#include "editor/line_commands.hpp"

namespace weza::editor {

Next LineCommands::redraw_with_cursor_back() {
  c_.screen.redraw_sheet();
  c_.m.console.locate(c_.ed.cursor.at());
  return Next::MainLoop;
}

Next LineCommands::insert_blank() {
  c_.ed.sheet.replace(cursor_cell(c_.ed), 0, " ", " ");
  return redraw_with_cursor_back();
}

// The cells from the cursor to the end of its row move one to the right; the row's last cell
// gives way.
Next LineCommands::insert_blank_in_row() {
  auto& texts = c_.ed.sheet;
  const int p = cursor_cell(c_.ed);
  const int keep = kColumnCount - c_.ed.cursor.col;
  texts.replace(p, keep + 1, " " + mid(texts.calc(), p, keep), " " + mid(texts.display(), p, keep));
  return redraw_with_cursor_back();
}

Next LineCommands::insert_row() {
  const Text row = blanks(kColumnCount);
  c_.ed.sheet.replace(cursor_cell(c_.ed), 0, row, row);
  return redraw_with_cursor_back();
}

// A deleted row or character leaves the texts their length: blanks come in at the end.
Next LineCommands::delete_row() {
  c_.ed.sheet.replace(cursor_cell(c_.ed), kColumnCount, {}, {});
  c_.ed.sheet.append_blanks(kColumnCount);
  return redraw_with_cursor_back();
}

Next LineCommands::delete_char() {
  c_.ed.sheet.replace(cursor_cell(c_.ed), 1, {}, {});
  c_.ed.sheet.append_blanks(1);
  return redraw_with_cursor_back();
}

// The two merge texts are trimmed separately and may differ in length; the door pads the
// shorter with blanks, so that the two sheet texts stay aligned cell by cell.
Next LineCommands::insert_merge_texts() {
  auto& ed = c_.ed;
  ed.sheet.replace(cursor_cell(ed), 0, ed.merge.calc_text, ed.merge.display_text);
  c_.screen.redraw_sheet();
  ed.merge.pending = false;
  // The cursor may come hidden from the merge's dialog; the next key goes to row 2, column 1.
  c_.screen.place_cursor_on_sheet({Row{2}, Col{1}});
  return Next::MainLoop;
}

}  // namespace weza::editor
