// weza: the double-precision edition (16 significant digits).
#include "editions/run_terminal.hpp"

int main(int argc, char** argv) {
  return weza::run_terminal(weza::editor::kWeza, argc, argv);
}
