// What --version prints for every program of WEZA, in the form GNU programs use: the name and
// version, the copyright, the licence and that there is no warranty.
#pragma once

#include <string>
#include <string_view>

namespace weza {

std::string version_text(std::string_view program, std::string_view version);

}  // namespace weza
