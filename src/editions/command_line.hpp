// The command line of both editions: weza [OPTION]... [FILE], read with getopt_long, and the
// texts it prints (help in English or German by the locale, usage errors).
#pragma once

#include <string>
#include <string_view>

#include "core/help_language.hpp"
#include "editor/edition.hpp"
#include "platform/mouse.hpp"

namespace weza {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string file_utf8;  // the sheet file to open; empty for a new sheet
  platform::MouseReporting mouse = platform::MouseReporting::On;
  std::string error;  // for UsageError: what was wrong, in the help language
};

// Reads argv; mouse_variable is the value of WEZA_MOUSE ("0" turns the mouse off like
// --no-mouse). Prints nothing.
CommandLine parse_command_line(int argc, char** argv, std::string_view mouse_variable,
                               HelpLanguage language);

std::string help_text(const editor::Edition& edition, HelpLanguage language);
std::string usage_line(const editor::Edition& edition, HelpLanguage language);
// What a usage error prints on stderr: the program's name, the error, and where help is.
std::string usage_error_text(const editor::Edition& edition, HelpLanguage language,
                             std::string_view error);

}  // namespace weza
