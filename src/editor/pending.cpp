// Commands whose modules are not wired in yet: they beep like a key outside the table.
#include "editor/program.hpp"

namespace weza::editor {

Next Program::save_command() {
  return beep_and_restart();
}
Next Program::load_command() {
  return beep_and_restart();
}
Next Program::merge_command() {
  return beep_and_restart();
}
Next Program::main_menu() {
  return beep_and_restart();
}
Next Program::author_box() {
  return beep_and_restart();
}
Next Program::key_help() {
  return beep_and_restart();
}
Next Program::print_sheet() {
  return beep_and_restart();
}
Next Program::mark_block() {
  return beep_and_restart();
}
Next Program::block_menu() {
  return beep_and_restart();
}
Next Program::help_browser() {
  return beep_and_restart();
}
void Program::paint_block_highlight() {}

}  // namespace weza::editor
