// The program entry of both editions: command line, the virtual PC on the real terminal, the
// program, and the way back to the shell (terminal restored, farewell or fatal message shown).
#include "editions/run_terminal.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "core/help_language.hpp"
#include "core/version_text.hpp"
#include "editions/command_line.hpp"
#include "editions/help_dirs.hpp"
#include "editor/program.hpp"
#include "platform/clock.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"
#include "terminal/terminal_front.hpp"

namespace weza {

namespace {

std::string_view env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

int run_terminal(const editor::Edition& edition, int argc, char** argv) {
  const HelpLanguage language = help_language_from_environment();
  const CommandLine cl = parse_command_line(argc, argv, env("WEZA_MOUSE"), language);
  switch (cl.action) {
    case CommandLine::Action::Help:
      std::fputs(help_text(edition, language).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(version_text(edition.program_name, WEZA_VERSION).c_str(), stdout);
      return 0;
    case CommandLine::Action::UsageError:
      std::fputs(usage_error_text(edition, language, cl.error).c_str(), stderr);
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // The sheet names files in code page 437; a name it cannot write would open another file.
  bool lossy = false;
  editor::StartFile start_file{cp437::from_utf8(cl.file_utf8, &lossy)};
  if (lossy) {
    const std::string error =
        language == HelpLanguage::German
            ? "Der Dateiname '" + cl.file_utf8 +
                  "' enthält Zeichen, die das Rechenblatt nicht kennt."
            : "the file name '" + cl.file_utf8 + "' has characters the sheet cannot name";
    std::fputs(usage_error_text(edition, language, error).c_str(), stderr);
    return 2;
  }
  if (!terminal::stdin_is_terminal()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(edition.program_name.size()),
                 edition.program_name.data(),
                 language == HelpLanguage::German
                     ? "Die Standardeingabe ist kein Terminal. Bitte in einem Terminal starten."
                     : "standard input is not a terminal; please start it in a terminal");
    return 1;
  }

  terminal::TerminalFront front(cl.mouse);
  platform::SystemClock clock;
  const auto printer = platform::printer_from_environment("drucker.txt");
  platform::Machine machine(front, clock, *printer);
  front.attach(machine);
  front.start();
  std::string farewell;
  int status = 0;
  try {
    editor::Program program(machine, edition, std::move(start_file));
    program.help_dirs =
        help_search_dirs(env("WEZA_HELP_DIR"), own_executable_path(argv[0]), program.help_dirs);
    program.run();
    farewell = program.farewell();
  } catch (const FatalExit& fatal) {
    front.stop();
    if (!fatal.message_utf8.empty()) std::fprintf(stderr, "%s\n", fatal.message_utf8.c_str());
    return fatal.status;
  } catch (const std::exception& e) {
    front.stop();
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(edition.program_name.size()),
                 edition.program_name.data(), e.what());
    return 1;
  }
  front.stop();
  // The farewell stays visible above the shell prompt.
  if (!farewell.empty()) std::printf("%s\n", farewell.c_str());
  return status;
}

}  // namespace weza
