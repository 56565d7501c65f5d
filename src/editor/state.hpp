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

}  // namespace weza::editor
