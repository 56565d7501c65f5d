// start_floor: a program that does next to nothing, linked as wezcalc is by default (the C library
// and its maths library shared, position independent, relocations read-only): the start-up that
// any such program pays for the kernel and the dynamic loader, beside wezcalc's one task.
#include <unistd.h>

#include <cmath>
#include <cstdlib>

int main(int argc, char** argv) {
  // One call into the maths library, as wezcalc makes, so that it is loaded and bound.
  const double v = std::pow(std::atof(argv[argc - 1]), 1.5);
  return ::write(STDOUT_FILENO, "1\n", v > 1e300 ? 1 : 2) > 0 ? 0 : 1;
}
