// The program entry of both editions: command line, the virtual PC on the real terminal, the
// program, and the way back to the shell (terminal restored, farewell or fatal message shown).
#include "editions/run_terminal.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/fault.hpp"
#include "editor/program.hpp"
#include "platform/clock.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"
#include "terminal/terminal_front.hpp"

namespace weza {

namespace {

void usage(std::FILE* to, const editor::Edition& edition) {
  std::fprintf(to, "Aufruf: %.*s [--help | --version]\n",
               static_cast<int>(edition.program_name.size()), edition.program_name.data());
}

void help(const editor::Edition& edition) {
  usage(stdout, edition);
  std::printf(
      "\nEin Rechenblatt für das Textterminal: Text, Zahlen und Aufgaben frei auf das Blatt\n"
      "schreiben, jede Aufgabe mit \"=\" beenden, mit F1 alles berechnen.\n"
      "Rechengenauigkeit: %d Stellen. Ausdrucke gehen in die Datei drucker.txt.\n"
      "Tastenhilfe im Programm mit ALT+H, Menü mit ALT+F1, Ende mit Esc.\n"
      "Hilfedateien (ALT+Q) werden im aktuellen Verzeichnis gesucht, dann in %s.\n"
      "Mehr in: man %.*s\n",
      edition.digits, WEZA_DATA_DIR, static_cast<int>(edition.program_name.size()),
      edition.program_name.data());
}

}  // namespace

int run_terminal(const editor::Edition& edition, int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      help(edition);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("%.*s %s\n", static_cast<int>(edition.program_name.size()),
                  edition.program_name.data(), WEZA_VERSION);
      return 0;
    }
    usage(stderr, edition);
    return 2;
  }
  if (!terminal::stdin_is_terminal()) {
    std::fprintf(stderr,
                 "%.*s: Die Standardeingabe ist kein Terminal. Bitte in einem Terminal starten.\n",
                 static_cast<int>(edition.program_name.size()), edition.program_name.data());
    return 1;
  }

  terminal::TerminalFront front;
  platform::SystemClock clock;
  const auto printer = platform::printer_from_environment("drucker.txt");
  platform::Machine machine(front, clock, *printer);
  front.attach(machine);
  front.start();
  std::string farewell;
  int status = 0;
  try {
    editor::Program program(machine, edition);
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
