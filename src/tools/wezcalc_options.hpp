// wezcalc's command line: the options as getopt_long reads them, and the help text in the
// language of the user's locale (English, German where the locale asks for it).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace weza::wezcalc {

enum class Format { Sheet, Tsv, Json };
enum class Input { SheetFile, TypedText };

struct Options {
  bool single = false;
  bool round = false;
  Input input = Input::SheetFile;
  Format format = Format::Sheet;
  std::optional<std::string> unit;
  std::vector<std::pair<char, std::string>> placeholders;
  std::string file;
};

// Exit codes of the program.
constexpr int kExitComputed = 0;  // every task computed
constexpr int kExitMessage = 1;   // an error box or the bracket message during the pass
constexpr int kExitUsage = 2;     // a usage, file, output or memory error

// Reads the command line; --help and --version print and end the program (0), a usage error
// prints its message and ends it with kExitUsage.
Options parse_arguments(int argc, char** argv);

// Prints "wezcalc: MESSAGE" and the pointer to --help, ends with kExitUsage.
[[noreturn]] void usage_error(const std::string& message);

// The help text; German when the locale variables (LC_ALL, then LC_MESSAGES, then LANG) name a
// German locale.
const char* help_text();

}  // namespace weza::wezcalc
