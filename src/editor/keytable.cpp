// The extended-key dispatch: the command table names the action of each function, cursor, ALT
// and CTRL key; every key outside the table beeps.
#include "editor/program.hpp"

namespace weza::editor {

Next Program::dispatch_extended(int code) {
  if (const Command* c = command_for_key(code)) return c->action(*this);
  return beep_and_restart();
}

}  // namespace weza::editor
