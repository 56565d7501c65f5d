// The block's text for the terminal's clipboard.
#include "editor/block_clipboard.hpp"

#include "core/cp437.hpp"
#include "editor/state.hpp"

namespace weza::editor {

std::string block_clipboard_text(std::string_view block, int first_position) {
  std::string out, row;
  const auto end_row = [&] {
    row.erase(row.find_last_not_of(' ') + 1);
    out += cp437::to_utf8(row);
    row.clear();
  };
  int col = first_position < 1 ? 1 : sheet::column_of(first_position);
  for (char ch : block) {
    if (col > kColumnCount) {
      end_row();
      out += '\n';
      col = 1;
    }
    row += ch == '\0' ? ' ' : ch;  // a cell never written holds 0 and shows blank
    ++col;
  }
  end_row();
  return out;
}

void put_block_on_clipboard(platform::Front& front, std::string_view block, int first_position) {
  front.set_clipboard(block_clipboard_text(block, first_position));
}

}  // namespace weza::editor
