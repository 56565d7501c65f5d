// wez: the single-precision edition (7 significant digits).
#include "editions/run_terminal.hpp"

int main(int argc, char** argv) {
  return weza::run_terminal(weza::editor::kWez, argc, argv);
}
