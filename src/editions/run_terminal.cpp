// The program entry of both editions: command line, the virtual PC on the real terminal, the
// program, and the way back to the shell (terminal restored, farewell or fatal message shown).
#include "editions/run_terminal.hpp"

#include <unistd.h>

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
#include "platform/posix_io.hpp"
#include "platform/printer.hpp"
#include "terminal/terminal_front.hpp"

namespace weza {

namespace {

// Turns an unset variable into an empty view, since a string_view must not be built from a null
// pointer. The caller cannot tell unset from empty.
std::string_view env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

// A line on the way out, mostly onto the terminal the program ran on: a terminal that takes
// nothing more (its output stopped, nobody reading it) gets two seconds, then the program ends
// all the same, its unsaved work already written.
void last_words(int fd, const std::string& line) {
  constexpr int kLastWordsMs = 2000;
  platform::write_all_within(fd, line + "\n", kLastWordsMs);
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
            ? "der Dateiname „" + cl.file_utf8 +
                  "“ enthält Zeichen, die das Rechenblatt nicht kennt"
            : "the file name '" + cl.file_utf8 + "' has characters the sheet cannot name";
    std::fputs(usage_error_text(edition, language, error).c_str(), stderr);
    return 2;
  }
  if (!terminal::stdin_is_terminal()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(edition.program_name.size()),
                 edition.program_name.data(),
                 language == HelpLanguage::German
                     ? "die Standardeingabe ist kein Terminal; bitte in einem Terminal starten"
                     : "standard input is not a terminal; please start it in a terminal");
    return 1;
  }

  terminal::TerminalFront front(cl.mouse);
  platform::SystemClock clock;
  const auto printer = platform::printer_from_environment("drucker.txt");
  platform::Machine machine(front, clock, *printer);
  front.attach(machine);
  std::string farewell;
  try {
    // Inside: a terminal that cannot be had (none at all, no /dev/tty, its termios refused) is
    // the program's own message, like every other way out.
    front.start();
    editor::Program program(machine, edition, std::move(start_file));
    program.help_dirs =
        help_search_dirs(env("WEZA_HELP_DIR"), own_executable_path(argv[0]), program.help_dirs);
    program.run();
    farewell = program.farewell();
  } catch (const FatalExit& fatal) {
    front.stop();
    if (!fatal.message_utf8.empty()) last_words(STDERR_FILENO, fatal.message_utf8);
    return fatal.status;
  } catch (const platform::TerminalGone& gone) {
    // Gone before the program's loop, which writes unsaved work (the welcome screen, the start
    // file's box): there is nothing unsaved yet.
    front.stop();
    return gone.exit_status();
  } catch (const std::exception& e) {
    front.stop();
    last_words(STDERR_FILENO, std::string(edition.program_name) + ": " + e.what());
    return 1;
  }
  front.stop();
  // The farewell stays visible above the shell prompt.
  if (!farewell.empty()) last_words(STDOUT_FILENO, farewell);
  return 0;
}

}  // namespace weza
