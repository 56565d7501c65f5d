// A paste on the sheet is typing that never jumps back: its characters are typed as typed keys
// are, a line end goes to column 1 of the next sheet line (scrolling at the bottom as Down
// does), a Tab moves as Tab does, and a comma is written without the decimal-point note, which
// comes once after the paste when it held commas. Nothing else in a paste is a command.
#pragma once

#include <string_view>
#include <utility>

#include "core/next.hpp"
#include "editor/cursor_keys.hpp"
#include "editor/sheet_typing.hpp"
#include "editor/state.hpp"
#include "platform/machine.hpp"

namespace weza::editor {

class SheetPaste {
 public:
  struct Context {
    platform::Machine& m;
    EditorState& ed;
    SheetTyping& typing;
    CursorKeys& cursor;
  };
  explicit SheetPaste(Context c) : c_(c) {}

  // One key of a paste, with the cursor where the paste has brought it.
  Next key(std::string_view key);
  // The paste's end: the comma note when commas came; a paste cut at the length a paste may
  // have is error 15 (its rest never reached the sheet).
  Next end(platform::PasteEnd how);
  // A key of the paste refused on the header bar: true for the first of the paste (its bell).
  bool refused_on_header_bar() { return !std::exchange(refused_on_bar_, true); }

 private:
  Next line_end();

  Context c_;
  bool commas_found_ = false;
  // The cell a pasted character that filled its row's last column left the cursor on, at the
  // start of the next line (0: none). A line end right after it is that line's end already, so
  // a line of 80 characters takes one sheet line, not two.
  int wrapped_to_cell_ = 0;
  bool refused_on_bar_ = false;
};

}  // namespace weza::editor
