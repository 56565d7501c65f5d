// What --version prints (see version_text.hpp); the copyright line is the one of LICENSE.
#include "core/version_text.hpp"

namespace weza {

std::string version_text(std::string_view program, std::string_view version) {
  return std::string(program) + " " + std::string(version) +
         "\n"
         "Copyright (C) 2026 the WEZA developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace weza
