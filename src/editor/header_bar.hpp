// The header bar on row 1: highlighting a word with Right/Left and finding the command of the
// word Enter is pressed on. There is no menu state: the bar is cursor row 1, and Enter decides
// by the column alone. The bar is handed where each command's word stands; what the commands do
// is the command table's.
#pragma once

#include <optional>

#include "core/next.hpp"
#include "editor/command_id.hpp"
#include "editor/sheet_screen.hpp"
#include "editor/state.hpp"
#include "files/printing.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class HeaderBar {
 public:
  using WordOf = HeaderWordAt (*)(CommandId);
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetScreen& screen;
    files::Printing& printing;
    WordOf word_of;
  };
  explicit HeaderBar(Context c) : c_(c) {}

  // A stretch of row 1's columns and the command of the word standing there.
  struct Range;

  // The word under the cursor column highlighted, the cursor placed as a step to the right (or
  // to the left) leaves it.
  Next highlight_right();
  Next highlight_left();
  // CTRL+F4: onto the bar at its first word.
  Next enter();
  // The command of the word at a column of row 1, if any.
  std::optional<CommandId> command_at(int col) const;
  // DRUCK on the bar: as ALT+F4 on the sheet, the screen and the user's cell kept.
  Next print();

 private:
  Next highlight_by(const Range* ranges, std::size_t count);

  Context c_;
};

}  // namespace weza::editor
