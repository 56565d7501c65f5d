// The editor's names for the session state it shares with the file commands and the menus.
#pragma once

#include "session/editor_state.hpp"

namespace weza::editor {

using session::cell_position;
using session::EditorState;
using session::kColumnCount;
using session::kRowCount;
using session::kSheetCells;
using session::MarkState;

// The text position of the cursor's cell.
inline int cursor_cell(const EditorState& ed) {
  return cell_position(ed.cursor.row, ed.cursor.col, ed.window.top_line);
}

}  // namespace weza::editor
