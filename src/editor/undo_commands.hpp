// CTRL+Z (and ALT+Backspace) and CTRL+Y: the newest step of the undo history undone or redone,
// the sheet painted again from its texts (so results on the screen go, as after any edit), the
// window and the cursor where they stood before the step (after it, for a redo). With nothing
// to undo or redo the bell rings and nothing changes.
#pragma once

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "editor/undo_history.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class UndoCommands {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetScreen& screen;
    UndoHistory& history;
  };
  explicit UndoCommands(Context c) : c_(c) {}

  Next undo();
  Next redo();

 private:
  Next show(const UndoView& view);

  Context c_;
};

}  // namespace weza::editor
