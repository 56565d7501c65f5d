// The welcome screen: the greeting and the edition's banner scrolling until a key comes; that
// key does not reach the sheet.
#pragma once

#include <string_view>

#include "platform/machine.hpp"

namespace weza::editor {

void show_welcome_screen(platform::Machine& m, std::string_view banner);

}  // namespace weza::editor
