// Builds the virtual PC on the real terminal and runs one edition of the program.
#pragma once

#include "editor/edition.hpp"

namespace weza {
int run_terminal(const editor::Edition& edition, int argc, char** argv);
}
