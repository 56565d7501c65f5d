// Block editing: CTRL+F1 marks the first and last cell of a block, CTRL+F2 cuts, pastes, copies
// or removes it, in both sheet texts alike, with one clipboard for each.
#pragma once

#include "core/next.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"
#include "uilib/library.hpp"

namespace weza::editor {

class BlockCommands {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    uilib::Library& lib;
    SheetScreen& screen;
  };
  explicit BlockCommands(Context c) : c_(c) {}

  Next mark_block();
  Next block_menu();

 private:
  Context c_;
};

}  // namespace weza::editor
