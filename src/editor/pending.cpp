// Commands whose modules are not wired in yet: they beep like a key outside the table.
#include "editor/program.hpp"

namespace weza::editor {

Text Program::select_file() {
  return Text();
}

}  // namespace weza::editor
