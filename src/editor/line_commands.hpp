// The commands that insert and delete characters and rows at the cursor (Ins, Del, ALT+L, ALT+D,
// ALT+U) and put the merge texts in (ALT+F5 and a merge): both sheet texts alike, then the sheet
// redrawn and the cursor back.
#pragma once

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class LineCommands {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetScreen& screen;
  };
  explicit LineCommands(Context c) : c_(c) {}

  Next insert_blank();
  Next insert_blank_in_row();
  Next insert_row();
  Next delete_row();
  Next delete_char();
  Next insert_merge_texts();

 private:
  Next redraw_with_cursor_back();

  Context c_;
};

}  // namespace weza::editor
