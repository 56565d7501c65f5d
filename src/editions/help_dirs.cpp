// Where the editions look for their help files (see help_dirs.hpp).
#include "editions/help_dirs.hpp"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace weza {

std::vector<std::string> help_search_dirs(std::string_view override_dir,
                                          std::string_view executable,
                                          const std::vector<std::string>& compiled) {
  if (!override_dir.empty()) return {std::string(override_dir)};
  std::vector<std::string> dirs;
  const auto add = [&dirs](std::string dir) {
    if (!dir.empty() && std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
      dirs.push_back(std::move(dir));
  };
  // A relative path would change its meaning with the directory the program changes to.
  const std::filesystem::path program(executable);
  if (program.is_absolute() && program.has_filename())
    add((program.parent_path().parent_path() / "share" / "weza").lexically_normal().string());
  for (const std::string& dir : compiled) add(dir);
  return dirs;
}

std::string own_executable_path(const char* argv0) {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  // Without /proc: a name with a slash is a path the shell started; one without was found
  // through PATH, which no longer tells where.
  if (argv0 == nullptr || std::string_view(argv0).find('/') == std::string_view::npos) return {};
  char* resolved = realpath(argv0, nullptr);
  if (resolved == nullptr) return {};
  std::string path(resolved);
  free(resolved);
  return path;
}

}  // namespace weza
