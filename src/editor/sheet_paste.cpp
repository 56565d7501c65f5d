// A paste on the sheet (see sheet_paste.hpp).
#include "editor/sheet_paste.hpp"

#include "core/fault.hpp"

namespace weza::editor {

namespace {
// Tab moves ten columns; from this column on it goes on to the next row.
constexpr int kTabLeavesRowFrom = 62;

bool is_line_end(std::string_view key) {
  return key == "\r" || key == "\n";
}
}  // namespace

Next SheetPaste::line_end() {
  const bool at_wrapped_start = wrapped_to_cell_ != 0 && wrapped_to_cell_ == cursor_cell(c_.ed);
  wrapped_to_cell_ = 0;
  if (at_wrapped_start) return Next::MainLoop;
  return c_.cursor.next_line_start();
}

Next SheetPaste::key(std::string_view key) {
  if (is_line_end(key)) return line_end();
  wrapped_to_cell_ = 0;
  if (key == "\t")
    return c_.ed.cursor.col >= kTabLeavesRowFrom ? c_.cursor.next_line_start() : c_.cursor.tab();
  // Function keys and control characters are no text: a front that lets one through has it
  // dropped here rather than run as a command.
  if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 0x20) return Next::MainLoop;
  Next next = Next::MainLoop;
  if (key[0] == ',') {
    commas_found_ = true;
    next = c_.typing.type_pasted_comma();
  } else {
    next = c_.typing.type_char(static_cast<unsigned char>(key[0]));
  }
  if (c_.m.console.col() == 1)
    wrapped_to_cell_ = cell_position(c_.m.console.row(), 1, c_.ed.window.top_line);
  return next;
}

Next SheetPaste::end(platform::PasteEnd how) {
  wrapped_to_cell_ = 0;
  refused_on_bar_ = false;
  if (how == platform::PasteEnd::Cut) {
    commas_found_ = false;
    throw_fault(err::kTextTooLong);
  }
  // Keys of another paste behind this one would close the note unseen: it waits for the last.
  if (!commas_found_ || c_.m.keyboard.paste_queued()) return Next::MainLoop;
  commas_found_ = false;
  c_.typing.show_comma_note(CommaNote::Pasted);
  return Next::MainLoop;
}

}  // namespace weza::editor
