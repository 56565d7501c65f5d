// Undo and redo on the sheet (see undo_commands.hpp).
#include "editor/undo_commands.hpp"

namespace weza::editor {

Next UndoCommands::undo() {
  if (const UndoStep* step = c_.history.undo()) return show(step->before);
  c_.m.console.beep();
  return Next::MainLoop;
}

Next UndoCommands::redo() {
  if (const UndoStep* step = c_.history.redo()) return show(step->after);
  c_.m.console.beep();
  return Next::MainLoop;
}

// A step begun on the header bar (a header word) shows its change from row 2, column 1, where
// such a command goes on.
Next UndoCommands::show(const UndoView& view) {
  auto& ed = c_.ed;
  ed.window.top_line = view.top_line;
  ed.cursor = cursor_row_kind(view.row) == CursorRow::HeaderBar
                  ? EditorState::Cursor{2, 1}
                  : EditorState::Cursor{view.row, view.col};
  c_.screen.sheet_replaced();
  c_.screen.redraw_bars();
  c_.screen.redraw_sheet();
  c_.screen.place_cursor_on_sheet(ed.cursor.at());
  return Next::MainLoop;
}

}  // namespace weza::editor
