// A marked block on the clipboard of the terminal: its display text as UTF-8, one line for each
// sheet row it covers.
#pragma once

#include <string>
#include <string_view>

#include "platform/front.hpp"

namespace weza::editor {

// block: the block's cells of the display text (code page 437), first_position: where its first
// cell stands in the sheet texts (1-based, 80 cells a row). Each row's trailing blanks are cut
// off, as a terminal's own selection does; rows are joined by "\n".
std::string block_clipboard_text(std::string_view block, int first_position);

void put_block_on_clipboard(platform::Front& front, std::string_view block, int first_position);

}  // namespace weza::editor
