// Where the editions look for their help files after the current directory: WEZA_HELP_DIR when
// it is set, otherwise share/weza beside the program's own bin directory (so that an install
// moved elsewhere, or made with another --prefix, finds its own files) and then the directories
// compiled in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weza {

// The search list: override_dir alone when it is not empty; otherwise <executable>/../share/weza
// (when the executable's path is known, absolute) followed by the compiled-in directories, each
// directory once.
std::vector<std::string> help_search_dirs(std::string_view override_dir,
                                          std::string_view executable,
                                          const std::vector<std::string>& compiled);

// The running program's own file, symbolic links resolved: /proc/self/exe, or argv0 when it names
// a path; empty when neither tells (no /proc and a program found through PATH).
std::string own_executable_path(const char* argv0);

}  // namespace weza
