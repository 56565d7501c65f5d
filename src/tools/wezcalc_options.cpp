// wezcalc's command line (see wezcalc_options.hpp).
#include "tools/wezcalc_options.hpp"

#include <getopt.h>

#include <cstdio>

#include "core/help_language.hpp"
#include "core/version_text.hpp"

namespace weza::wezcalc {

namespace {

// Goes out unformatted through fputs, so a percent sign would need no doubling, while the doubled
// backslash in the --text example leaves a visible \n for the reader to type. An option added to
// kLong has to be described here and in the German text as well.
constexpr const char* kHelpEnglish =
    "Usage: wezcalc [OPTION]... FILE\n"
    "  or:  wezcalc [OPTION]... -e TASK...\n"
    "Computes a calculation sheet and prints the result sheet (UTF-8, from sheet\n"
    "row 1).\n"
    "FILE is a sheet file, with --text a plain text; - reads standard input.\n"
    "\n"
    "  --single          compute as wez does (single precision, 7 digits)\n"
    "                      wezcalc --single sheet.wez\n"
    "  --round           RUNDEN on: every result to two decimal places\n"
    "                      wezcalc --round sheet.wez\n"
    "  --unit=TEXT       unit behind every result, as the reply to ALT+E\n"
    "                      wezcalc --unit=EUR sheet.wez\n"
    "  --set '!=NUMBER'  value of the placeholder ! (likewise '?=NUMBER' for ?)\n"
    "                      wezcalc --set '!=19' --set '?=2.5' sheet.wez\n"
    "  --text            FILE is a UTF-8 text; line 1 becomes sheet row 1, every\n"
    "                    character as typed (a comma is only displayed; tab stops\n"
    "                    every 8 columns)\n"
    "                      printf '2*(3+4) =\\n' | wezcalc --text -\n"
    "  --format=FORMAT   sheet: the result sheet (the default);\n"
    "                    tsv: one line per task: row, column, task, result;\n"
    "                    json: one object per task, then the messages\n"
    "                      wezcalc --format=tsv --text tasks.txt\n"
    "  -e, --task=TASK   computes TASK as a row of a sheet (an = added at its end\n"
    "                    unless it ends in one) and prints its result alone, a\n"
    "                    plain number, or the record of --format; repeatable, one\n"
    "                    row each; no FILE then\n"
    "                      wezcalc -e '2*(3+4)'\n"
    "  --strict          refuses a task with a number the sheet reads otherwise\n"
    "                    than it is written (1,5  1e3  3 5  Zeile 1: 1  §5  3(4+1)):\n"
    "                    error 250 with the reason, the tasks behind it not computed\n"
    "                      wezcalc --strict -e \"$n * 2\"\n"
    "  -h, --help        this help\n"
    "  -V, --version     the version\n"
    "  --                ends the options (for a FILE that begins with -)\n"
    "\n"
    "Numbers in tsv and json are plain: - for the sign, e for the exponent; in a\n"
    "task the exponent is written *10^ (3.3e-07 as 3.3*10^-07, 1e+20 as 1*10^20).\n"
    "Tasks are read as the sheet reads typed text: a comma is no decimal sign,\n"
    "digits of nearby words join the number, e is a letter (1e3 reads as 13);\n"
    "--strict refuses such a task.\n"
    "Messages go to standard error, one line each, with the sheet row they belong\n"
    "to; an error once, with its number. tsv and json list the task the pass\n"
    "stopped at (with its error) and the tasks behind it (not computed).\n"
    "Exit status: 0 all computed, 1 an error, the bracket message or a task\n"
    "--strict refuses, 2 a usage, file, output or memory error.\n";

// Says the same as the English text, option by option. Umlauts take two bytes in UTF-8, so line
// widths here have to be counted in characters, not bytes.
constexpr const char* kHelpGerman =
    "Aufruf: wezcalc [OPTION]... DATEI\n"
    "  oder: wezcalc [OPTION]... -e AUFGABE...\n"
    "Rechnet ein Rechenblatt durch und gibt das Ergebnisblatt aus (UTF-8, ab\n"
    "Blattzeile 1).\n"
    "DATEI ist eine Blattdatei, mit --text ein Text; - liest die Standardeingabe.\n"
    "\n"
    "  --single          rechnet wie wez (einfache Genauigkeit, 7 Stellen)\n"
    "                      wezcalc --single blatt.wez\n"
    "  --round           RUNDEN an: jedes Ergebnis auf zwei Nachkommastellen\n"
    "                      wezcalc --round blatt.wez\n"
    "  --unit=TEXT       Einheit hinter jedem Ergebnis, wie die Antwort auf ALT+E\n"
    "                      wezcalc --unit=EUR blatt.wez\n"
    "  --set '!=ZAHL'    Wert des Platzhalters ! (ebenso '?=ZAHL' für ?)\n"
    "                      wezcalc --set '!=19' --set '?=2.5' blatt.wez\n"
    "  --text            DATEI ist ein UTF-8-Text; Zeile 1 wird Blattzeile 1, jedes\n"
    "                    Zeichen wie getippt (ein Komma nur in der Anzeige, ein\n"
    "                    Tabulator bis zur nächsten Tabulatorstelle alle 8 Spalten)\n"
    "                      printf '2*(3+4) =\\n' | wezcalc --text -\n"
    "  --format=FORMAT   sheet: das Ergebnisblatt (Vorgabe);\n"
    "                    tsv: eine Zeile je Aufgabe mit Zeile, Spalte, Aufgabe und\n"
    "                    Ergebnis;\n"
    "                    json: ein Objekt je Aufgabe, danach die Meldungen\n"
    "                      wezcalc --format=tsv --text aufgaben.txt\n"
    "  -e, --task=AUFGABE  rechnet AUFGABE als Zeile eines Blatts (mit = am Ende,\n"
    "                    wenn sie nicht auf = endet) und gibt nur ihr Ergebnis aus,\n"
    "                    als einfache Zahl, oder den Datensatz von --format;\n"
    "                    mehrfach möglich, je eine Zeile; dann keine DATEI\n"
    "                      wezcalc -e '2*(3+4)'\n"
    "  --strict          weist eine Aufgabe mit einer Zahl ab, die das Blatt anders\n"
    "                    liest, als sie geschrieben ist (1,5  1e3  3 5  Zeile 1: 1\n"
    "                    §5  3(4+1)): Fehler 250 mit Grund, die Aufgaben dahinter\n"
    "                    nicht gerechnet\n"
    "                      wezcalc --strict -e \"$n * 2\"\n"
    "  -h, --help        diese Hilfe\n"
    "  -V, --version     die Version\n"
    "  --                beendet die Optionen (für eine DATEI, die mit - beginnt)\n"
    "\n"
    "Zahlen in tsv und json stehen in einfacher Schreibweise: - als Vorzeichen,\n"
    "e für den Exponenten; in einer Aufgabe steht der Exponent als *10^ (3.3e-07\n"
    "als 3.3*10^-07, 1e+20 als 1*10^20).\n"
    "Aufgaben werden gelesen wie getippter Text auf dem Blatt: ein Komma ist kein\n"
    "Dezimalzeichen, Ziffern naher Wörter gehören zur Zahl, e ist ein Buchstabe\n"
    "(1e3 ergibt 13); --strict weist eine solche Aufgabe ab.\n"
    "Meldungen gehen als eine Zeile je Meldung mit ihrer Blattzeile auf die\n"
    "Standardfehlerausgabe, ein Fehler einmal, mit seiner Nummer. tsv und json\n"
    "nennen die Aufgabe, an der die Rechnung endete (mit dem Fehler), und die\n"
    "Aufgaben dahinter (nicht gerechnet).\n"
    "Rückgabewert: 0 alles gerechnet, 1 Fehler, Klammermeldung oder eine von\n"
    "--strict abgewiesene Aufgabe, 2 Aufruf-, Datei-, Ausgabe- oder Speicherfehler.\n";

// Splits the value of --set at its fixed second position: "!=19" becomes the pair '!' and "19".
// Only the first two characters are checked; what follows is handed on as written.
std::pair<char, std::string> placeholder_setting(const std::string& v) {
  // The length test has to come first, since it guards v[0] and v[1]. A bare "!=" passes with
  // length 2, and substr(2) then gives an empty string.
  if (v.size() < 2 || (v[0] != '!' && v[0] != '?') || v[1] != '=') {
    usage_error("--set erwartet „!=ZAHL“ oder „?=ZAHL“, nicht „" + v + "“");
  }
  return {v[0], v.substr(2)};
}

// Names match exactly, capitals included. Format::Result has no name here: it is reached only
// through -e without --format. No return is needed at the end because usage_error does not come
// back.
Format format_named(const std::string& name) {
  if (name == "sheet") return Format::Sheet;
  if (name == "tsv") return Format::Tsv;
  if (name == "json") return Format::Json;
  usage_error("--format kennt sheet, tsv und json, nicht „" + name + "“");
}

// getopt_long returns these values in the same int as the short letters and its own ':' and '?'.
// Starting at 256 keeps them above every character code, so no case label in parse_arguments can
// collide.
enum LongOnly : int { kSingle = 256, kRound, kUnit, kSet, kText, kFormat, kStrict };

// A task of -e is one row: a line end or another control character in it is refused (a tab is
// typed as on the sheet).
std::string task_setting(const std::string& v) {
  // Finds nothing both for an empty value and for one of blanks and tabs alone, so -e '' and -e '
  // ' are refused alike.
  if (v.find_first_not_of(" \t") == std::string::npos) usage_error("-e: leere Aufgabe");
  for (const char c : v) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
    // 0x20; as unsigned values they are 0x80 or more and pass.
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t') || b == 0x7F)
      usage_error("-e: Aufgabe mit Zeilenende oder Steuerzeichen");
  }
  return v;
}

}  // namespace

const char* help_text() {
  // Only the help follows the locale; the usage messages in this file are German in either case.
  // Both texts are literals, so the pointer stays valid for the whole run.
  return help_language_from_environment() == HelpLanguage::German ? kHelpGerman : kHelpEnglish;
}

void usage_error(const std::string& message) {
  // Thrown rather than exiting here, so that destructors run on the way up to main. The reader
  // sees two lines, the second being the pointer to --help.
  throw EarlyExit{"wezcalc: " + message + "\nMehr dazu: wezcalc --help\n", kExitUsage};
}

int print_printout(const std::string& text) {
  // A good result from fputs proves little: the text may still sit in the stdio buffer, and a full
  // disk then shows only at the flush. The test below therefore flushes first, whatever fputs
  // returned, and fails if either step did.
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  // A help that cannot be written is a failure like any other output.
  if (std::fflush(stdout) != 0 || !written) {
    std::fputs("wezcalc: Ausgabe nicht möglich\n", stderr);
    return kExitUsage;
  }
  return kExitComputed;
}

Options parse_arguments(int argc, char** argv) {
  // The null flag field makes getopt_long return the last field, so --task, --help and --version
  // share a case with their short letters. Unambiguous beginnings are accepted too: --form means
  // --format, while --s fits single, set and strict and is refused. A new name can thus make a
  // formerly valid abbreviation ambiguous. The zero entry must stay last, as it ends the table.
  static const option kLong[] = {{"single", no_argument, nullptr, kSingle},
                                 {"round", no_argument, nullptr, kRound},
                                 {"unit", required_argument, nullptr, kUnit},
                                 {"set", required_argument, nullptr, kSet},
                                 {"text", no_argument, nullptr, kText},
                                 {"format", required_argument, nullptr, kFormat},
                                 {"strict", no_argument, nullptr, kStrict},
                                 {"task", required_argument, nullptr, 'e'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};
  Options o;
  opterr = 0;  // the messages below name the option in the program's own words
  optind = 1;
  for (;;) {
    const int previous = optind;
    // The leading ':' makes a missing value come back as ':' instead of '?', which gives it a
    // message of its own. Only e takes a value among the short letters. Operands are moved behind
    // the options, so FILE may stand before an option, unless POSIXLY_CORRECT is set.
    const int c = getopt_long(argc, argv, ":hVe:", kLong, nullptr);
    // Reached after the last option or after "--"; from here on optind is the index of the first
    // operand.
    if (c == -1) break;
    switch (c) {
      case kSingle:
        o.single = true;
        break;
      case kRound:
        o.round = true;
        break;
      case kUnit:
        // A repeated --unit replaces the one before. An empty --unit= still sets the optional,
        // which keeps it distinct from no --unit at all.
        o.unit = optarg;
        break;
      case kSet:
        // Repeated settings are collected in the order given, two for the same placeholder
        // included; nothing is merged here.
        o.placeholders.push_back(placeholder_setting(optarg));
        break;
      case kText:
        o.input = Input::TypedText;
        break;
      case kFormat:
        o.format = format_named(optarg);
        // Needed because --format=sheet leaves the same value as the default. The choice for -e
        // waits until the loop is over, so the order of --format and -e does not matter.
        o.format_given = true;
        break;
      case kStrict:
        o.strictness = Strictness::OrdinaryNumbers;
        break;
      case 'e':
        o.tasks.push_back(task_setting(optarg));
        break;
      case 'h':
        // Returning at once skips the operand checks, so --help works without a FILE. Words behind
        // it are not looked at, but a faulty option in front of it has already raised its error.
        o.printout = help_text();
        return o;
      case 'V':
        o.printout = version_text("wezcalc", WEZA_VERSION);
        return o;
      case ':': {
        // A long option's own name (its value would follow "="), or the short letter.
        const std::string arg = argv[optind - 1];
        // A value can be missing only at the end of the command line, so the word just passed is
        // the option itself, quoted as typed.
        usage_error("Option „" + arg.substr(0, arg.find('=')) + "“ braucht einen Wert");
      }
      default: {
        // The word that was not understood: a long option as written up to any "=", or the
        // short letter.
        const std::string arg = argv[previous];
        if (arg.rfind("--", 0) != 0) {
          usage_error("unbekannte Option „-" + std::string(1, static_cast<char>(optopt)) + "“");
        }
        const std::string name = arg.substr(0, arg.find('='));
        // For a known long option given a value it does not take, getopt_long leaves that option's
        // code in optopt; for an unknown name it leaves 0. So --round=2 arrives with 257 and
        // --foo=2 with 0, and both are named without the "=2".
        if (optopt != 0) usage_error("Option „" + name + "“ nimmt keinen Wert");
        usage_error("unbekannte Option „" + name + "“");
      }
    }
  }
  // With -e the tasks are the whole input: any operand left over is an error, and o.file stays
  // empty.
  if (!o.tasks.empty()) {
    if (optind < argc) usage_error("-e und DATEI nicht zusammen angeben");
    o.input = Input::TypedText;
    // -e '1+1' alone gives the bare result, while --format=sheet -e '1+1' keeps the sheet that was
    // asked for.
    if (!o.format_given) o.format = Format::Result;
    return o;
  }
  // The two tests leave exactly one operand, which makes argv[optind] valid below. With no
  // arguments at all, optind and argc are both 1 and this one fires.
  if (optind >= argc) usage_error("keine DATEI angegeben");
  if (optind + 1 < argc) usage_error("nur eine DATEI angeben");
  // A lone "-" counts as an operand for getopt_long and is stored like any other name, without
  // being interpreted here.
  o.file = argv[optind];
  return o;
}

}  // namespace weza::wezcalc
