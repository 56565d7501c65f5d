// The command line of both editions. getopt_long does the reading; its own messages are off, so
// that an unknown option is named in the language of the help text.
#include "editions/command_line.hpp"

#include <getopt.h>

#include <string>

namespace weza {

namespace {

// The value lies above every character code, so what getopt_long returns for this option cannot be
// mistaken for a short option's letter or for '?'.
enum OptionId : int { kNoMouse = 1000 };

// With a null flag pointer getopt_long returns the last field, so "--help" and "-h" arrive as the
// same 'h' and share one case. The all-null entry marks the end of the table for getopt_long. A
// new option also needs a case in parse_command_line and a line in both languages of help_text.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"no-mouse", no_argument, nullptr, kNoMouse},
    {nullptr, 0, nullptr, 0},
};

bool german(HelpLanguage language) {
  return language == HelpLanguage::German;
}

// Copied into a std::string so that callers can join it to other text with +.
std::string name_of(const editor::Edition& edition) {
  return std::string(edition.program_name);
}

// The option as the user wrote it: the word of a long option (without "=value"), "-x" for a
// short one (which may stand inside a cluster such as "-Vx", so argv does not name it).
std::string offending_option(int argc, char** argv) {
  const int at = optind - 1;
  if (at >= 1 && at < argc && std::string_view(argv[at]).starts_with("--")) {
    std::string word = argv[at];
    // "--help=5" becomes "--help", which names_long_option can then match against the table.
    if (const auto eq = word.find('='); eq != std::string::npos) word.resize(eq);
    return word;
  }
  // optopt holds the letter getopt_long refused.
  return std::string("-") + static_cast<char>(optopt);
}

// getopt_long also takes an unambiguous abbreviation ("--vers") of a long option.
bool names_long_option(std::string_view word) {
  // A bare "--" would leave an empty word, which is a prefix of every name. A short option such as
  // "-x" is turned away here too.
  if (!word.starts_with("--") || word.size() < 3) return false;
  word.remove_prefix(2);
  // The names begin with different letters, so even a one-letter abbreviation fits only one of
  // them. The end entry has no name and is skipped.
  for (const option& o : kLongOptions)
    if (o.name && std::string_view(o.name).starts_with(word)) return true;
  return false;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, std::string_view mouse_variable,
                               HelpLanguage language) {
  // The defaults already describe a plain start: run, mouse on, no file.
  CommandLine cl;
  // Only exactly "0" counts; an unset or empty variable leaves the mouse on. No option turns it
  // back on.
  if (mouse_variable == "0") cl.mouse = platform::MouseReporting::Off;
  // A fresh scan each call (tests call it more than once); no messages of its own.
  optind = 0;
  opterr = 0;
  for (;;) {
    // No colon follows "h" or "V", so neither takes a value. GNU getopt_long moves file names
    // behind the options unless POSIXLY_CORRECT is set, so "sheet --no-mouse" works as well.
    const int c = getopt_long(argc, argv, "hV", kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      // Help and version end the scan at once, so the first deciding option wins: "-h --bad" shows
      // the help, "--bad -h" is an error.
      case 'h':
        cl.action = CommandLine::Action::Help;
        return cl;
      case 'V':
        cl.action = CommandLine::Action::Version;
        return cl;
      case kNoMouse:
        cl.mouse = platform::MouseReporting::Off;
        break;
      default: {
        // '?': an unknown option, or a long option given a value it does not take.
        const std::string word = offending_option(argc, argv);
        cl.action = CommandLine::Action::UsageError;
        // A known name can only have been refused for its value: "--help=5" is told that it takes
        // no value, "--foo" that it is unknown.
        if (names_long_option(word))
          cl.error = german(language) ? "Option „" + word + "“ nimmt keinen Wert"
                                      : "option '" + word + "' takes no value";
        else
          cl.error = german(language) ? "unbekannte Option „" + word + "“"
                                      : "unknown option '" + word + "'";
        return cl;
      }
    }
  }
  // optind now stands at the first word that is not an option. For "weza a b" argc is 3 and optind
  // 1, so two names remain and the call is refused.
  if (argc - optind > 1) {
    cl.action = CommandLine::Action::UsageError;
    cl.error = german(language) ? "nur eine DATEI angeben" : "give only one FILE";
    return cl;
  }
  if (optind < argc) {
    cl.file_utf8 = argv[optind];
    // An empty file_utf8 means a new sheet, so an explicit "" must be refused here or it would
    // pass for no name given.
    if (cl.file_utf8.empty()) {
      cl.action = CommandLine::Action::UsageError;
      cl.error = german(language) ? "der Dateiname ist leer" : "the file name is empty";
    }
  }
  return cl;
}

// Ends with a line break, since help_text and usage_error_text continue directly after it.
std::string usage_line(const editor::Edition& edition, HelpLanguage language) {
  return (german(language) ? "Aufruf: " : "Usage: ") + name_of(edition) +
         (german(language) ? " [OPTION]... [DATEI]\n" : " [OPTION]... [FILE]\n");
}

std::string help_text(const editor::Edition& edition, HelpLanguage language) {
  const std::string name = name_of(edition);
  const std::string digits = std::to_string(edition.digits);
  const std::string data_dir = WEZA_DATA_DIR;
  if (german(language)) {
    return usage_line(edition, language) +
           "Ein Rechenblatt für das Textterminal: Text, Zahlen und Aufgaben frei auf das\n"
           "Blatt schreiben, jede Aufgabe mit „=“ beenden, mit F1 alles berechnen.\n"
           "\n"
           "DATEI wird als Rechenblatt geladen und berechnet, wie F3 es täte; gibt es sie\n"
           "noch nicht (oder ist sie leer), beginnt ein leeres Blatt, das F2 unter diesem\n"
           "Namen speichert. Eine Datei, die keine Blattdatei ist, wird weder geladen noch\n"
           "von F2 überschrieben.\n"
           "\n"
           "  -h, --help      diese Hilfe zeigen und beenden\n"
           "  -V, --version   die Version zeigen und beenden\n"
           "      --no-mouse  ohne Mausbedienung, damit das Terminal Text markieren kann\n"
           "                  (ebenso WEZA_MOUSE=0)\n"
           "  --              die Optionen beenden; was folgt, ist der Dateiname\n"
           "\n"
           "Rechengenauigkeit: " +
           digits +
           " Stellen. Ausdrucke gehen in die Datei drucker.txt.\n"
           "Tastenhilfe im Programm mit ALT+H, Menü mit ALT+F1, Ende mit Esc.\n"
           "Hilfedateien (ALT+Q) werden im aktuellen Verzeichnis gesucht, dann in\n"
           "WEZA_HELP_DIR, wenn gesetzt, sonst in share/weza neben dem bin-Verzeichnis\n"
           "des Programms und in " +
           data_dir + ".\nMehr dazu: man " + name + "\n";
  }
  // Says the same as the German text above; a change to one belongs in both.
  return usage_line(edition, language) +
         "A calculation sheet for the text terminal: write text, numbers and tasks\n"
         "anywhere on the sheet, end each task with \"=\", and compute them all with F1.\n"
         "\n"
         "FILE is loaded as the sheet and computed, as F3 would; if it does not exist\n"
         "yet (or is empty), an empty sheet starts that F2 saves under that name. A file\n"
         "that is not a sheet file is neither loaded nor written over by F2.\n"
         "\n"
         "  -h, --help      show this help and exit\n"
         "  -V, --version   show the version and exit\n"
         "      --no-mouse  no mouse reporting, so that the terminal's own text\n"
         "                  selection works (also WEZA_MOUSE=0)\n"
         "  --              ends the options; what follows is the file name\n"
         "\n"
         "Precision: " +
         digits +
         " digits. Printouts go to the file drucker.txt.\n"
         "The program's screens are German. Key help inside with ALT+H, the menu with\n"
         "ALT+F1, leave with Esc. Help files (ALT+Q) are looked for in the current\n"
         "directory, then in WEZA_HELP_DIR if it is set, else in share/weza beside the\n"
         "program's bin directory and in " +
         data_dir + ".\nMore: man " + name + "\n";
}

// For a program named weza and an unknown "--foo" the English result is three lines: "weza:
// unknown option '--foo'", the usage line, and "More: weza --help". The error must come without a
// line break of its own and already in the given language.
std::string usage_error_text(const editor::Edition& edition, HelpLanguage language,
                             std::string_view error) {
  return name_of(edition) + ": " + std::string(error) + "\n" + usage_line(edition, language) +
         (german(language) ? "Mehr dazu: " : "More: ") + name_of(edition) + " --help\n";
}

}  // namespace weza
