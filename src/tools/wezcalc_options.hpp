// wezcalc's command line: the options as getopt_long reads them, and the help text in the
// language of the user's locale (English, German where the locale asks for it).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/wezcalc_strict.hpp"

namespace weza::wezcalc {

// Result: the results alone, one plain number a line (what -e prints unless a format is asked
// for).
enum class Format { Sheet, Tsv, Json, Result };
enum class Input { SheetFile, TypedText };

struct Options {
  // --help or --version: the text to print, and nothing to compute.
  std::optional<std::string> printout;
  bool single = false;
  bool round = false;
  Input input = Input::SheetFile;
  Format format = Format::Sheet;
  std::optional<std::string> unit;
  std::vector<std::pair<char, std::string>> placeholders;
  bool format_given = false;
  Strictness strictness = Strictness::SheetReading;  // --strict: OrdinaryNumbers
  std::vector<std::string> tasks;  // -e: each a row of the sheet, in place of FILE
  std::string file;
};

// Exit codes of the program.
constexpr int kExitComputed = 0;  // every task computed
constexpr int kExitMessage = 1;   // an error box or the bracket message during the pass
constexpr int kExitUsage = 2;     // a usage, file, output or memory error

// What ends the program before its computation is over, thrown up to main, which writes the
// message to standard error and returns the status: a usage error, an input file that cannot be
// read or holds what the program refuses.
struct EarlyExit {
  std::string message;  // the whole text for standard error, its line end included
  int status = kExitUsage;
};

// Reads the command line; --help and --version stop the reading and give their printout. A usage
// error raises EarlyExit (usage_error).
Options parse_arguments(int argc, char** argv);

// Raises EarlyExit with "wezcalc: MESSAGE" and the pointer to --help.
[[noreturn]] void usage_error(const std::string& message);

// Writes the printout of --help or --version to standard output; the status to end with: 0, or
// kExitUsage (with a message on standard error) when it could not be written.
int print_printout(const std::string& text);

// The help text; German when the locale variables (LC_ALL, then LC_MESSAGES, then LANG) name a
// German locale.
const char* help_text();

}  // namespace weza::wezcalc
