// wezcalc: computes a sheet from the shell. Reads a sheet file (as a plain load reads it) or a
// plain UTF-8 text typed onto a fresh sheet, runs the calculation pass that loading starts, and
// prints the result text; every message box the pass shows goes to standard error as one line.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"
#include "files/sheet_format.hpp"

namespace {

using weza::Text;
namespace cp437 = weza::cp437;
namespace engine = weza::engine;

constexpr int kColumns = 80;
constexpr int kSheetCells = 2000;

constexpr const char* kHelp =
    "Aufruf: wezcalc [OPTIONEN] DATEI\n"
    "Rechnet ein Rechenblatt durch und gibt das Ergebnisblatt aus (UTF-8, ab Blattzeile 1).\n"
    "DATEI ist eine Blattdatei, mit --text ein Text; - liest die Standardeingabe.\n"
    "\n"
    "  --single          rechnet wie WEZ (einfache Genauigkeit, 7 Stellen)\n"
    "                      wezcalc --single blatt.rb\n"
    "  --round           RUNDEN an: jedes Ergebnis auf zwei Nachkommastellen\n"
    "                      wezcalc --round blatt.rb\n"
    "  --unit TEXT       Einheit hinter jedem Ergebnis, wie die Antwort auf ALT+E\n"
    "                      wezcalc --unit DM blatt.rb\n"
    "  --set '!=ZAHL'    Wert des Platzhalters ! (ebenso '?=ZAHL' fuer ?)\n"
    "                      wezcalc --set '!=19' --set '?=2.5' blatt.rb\n"
    "  --text            DATEI ist ein UTF-8-Text; Zeile 1 wird Blattzeile 1, jedes Zeichen\n"
    "                    wie getippt (Komma nur in der Anzeige, Tabulator auf 8er-Spalten)\n"
    "                      printf '2*(3+4) =\\n' | wezcalc --text -\n"
    "  --help            diese Hilfe\n"
    "\n"
    "Meldungen gehen als eine Zeile je Meldung auf die Standardfehlerausgabe.\n"
    "Rueckgabewert: 0 alles gerechnet, 1 Fehler oder Klammermeldung, 2 Aufruf- oder Dateifehler.\n";

// Records the pass: message boxes go to standard error, the screen output is not needed (the
// result text holds every result), the bell and the printer are silent.
class RecordingHost final : public engine::CalcHost {
 public:
  void cursor_home() override {}
  void show_result(int, int, std::string_view, bool) override {}
  void message_box(std::string_view title, const std::vector<Text>& lines) override {
    std::string line = cp437::to_utf8(weza::trim(title)) + ":";
    bool first = true;
    for (const auto& l : lines) {
      const Text t = weza::trim(l);
      if (t.empty()) continue;
      line += first ? " " : " | ";
      line += cp437::to_utf8(t);
      first = false;
    }
    std::cerr << line << '\n';
    ++boxes;
  }
  void bell() override {}
  void print_line(std::string_view) override {}
  int boxes = 0;
};

struct Options {
  bool single = false;
  bool round = false;
  bool text = false;
  std::optional<std::string> unit;
  std::vector<std::pair<char, std::string>> placeholders;
  std::string file;
};

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "wezcalc: " << message << "\n(wezcalc --help zeigt die Optionen)\n";
  std::exit(2);
}

[[noreturn]] void file_error(const std::string& file, const std::string& message) {
  std::cerr << "wezcalc: " << file << ": " << message << '\n';
  std::exit(2);
}

Options parse_arguments(int argc, char** argv) {
  Options o;
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) {
      if (i + 1 >= argc) usage_error(std::string(what) + " braucht einen Wert");
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      std::exit(0);
    } else if (a == "--single") {
      o.single = true;
    } else if (a == "--round") {
      o.round = true;
    } else if (a == "--text") {
      o.text = true;
    } else if (a == "--unit") {
      o.unit = value("--unit");
    } else if (a == "--set") {
      const std::string v = value("--set");
      if (v.size() < 2 || (v[0] != '!' && v[0] != '?') || v[1] != '=') {
        usage_error("--set erwartet '!=ZAHL' oder '?=ZAHL', nicht '" + v + "'");
      }
      o.placeholders.emplace_back(v[0], v.substr(2));
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      usage_error("unbekannte Option " + a);
    } else {
      if (have_file) usage_error("nur eine DATEI angeben");
      o.file = a;
      have_file = true;
    }
  }
  if (!have_file) usage_error("keine DATEI angegeben");
  return o;
}

std::string read_all(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    file_error(file, "ist ein Verzeichnis");  // a directory would read as an empty sheet
  std::ifstream in(file, std::ios::binary);
  if (!in) file_error(file, "kann nicht gelesen werden");
  // Straight from the file buffer in large pieces. A read failure ends the text where it
  // happened, as copying the buffer into a string stream did (which kept the failure to itself:
  // a directory reads as an empty text).
  std::string text;
  std::filebuf& buf = *in.rdbuf();
  try {
    char piece[1 << 16];
    for (;;) {
      const std::streamsize n = buf.sgetn(piece, sizeof piece);
      if (n <= 0) break;
      text.append(piece, static_cast<std::size_t>(n));
    }
  } catch (const std::exception&) {
  }
  return text;
}

// Types a UTF-8 text onto a fresh sheet from line 1 on, character by character at its cell, with
// the typing rules of the two sheet texts.
weza::engine::SheetTexts typed_sheet(const std::string& utf8, const std::string& file) {
  weza::engine::SheetTexts sheet;
  // Room for every line at once, so that the texts grow without moving.
  const auto lines = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
  sheet.calc.reserve((lines + 2) * kColumns);
  sheet.display.reserve((lines + 2) * kColumns);
  auto cell = [&](int pos) {
    if (pos > weza::len(sheet.calc)) {
      const int rows = (pos + kColumns - 1) / kColumns;
      sheet.calc.resize(static_cast<std::size_t>(rows * kColumns), ' ');
      sheet.display.resize(sheet.calc.size(), ' ');
    }
    return static_cast<std::size_t>(pos - 1);
  };
  int line = 1;
  std::size_t i = 0;
  while (i <= utf8.size()) {
    std::size_t end = utf8.find('\n', i);
    if (end == std::string::npos) end = utf8.size();
    std::string_view row(utf8.data() + i, end - i);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    int col = 0;  // columns used so far
    std::size_t k = 0;
    while (k < row.size()) {
      const auto lead = static_cast<unsigned char>(row[k]);
      // A printable ASCII byte is its own code point and its own code page 437 byte.
      const auto cp = lead >= 0x20 && lead < 0x7F ? std::optional<char32_t>(row[k++])
                                                  : cp437::decode_utf8(row, k);
      if (cp && *cp == '\t') {
        col = (col / 8 + 1) * 8;
        if (col > kColumns)
          file_error(file, "Zeile " + std::to_string(line) + " ist länger als 80 Spalten");
        continue;
      }
      // Control characters are not typed characters; their glyphs (☺ …) may be written instead.
      const auto byte =
          cp && *cp >= 0x20 && *cp != 0x7F ? cp437::from_code_point(*cp) : std::nullopt;
      if (!byte) {
        file_error(file,
                   "Zeile " + std::to_string(line) + ": Zeichen ohne Entsprechung in Codepage 437");
      }
      if (++col > kColumns)
        file_error(file, "Zeile " + std::to_string(line) + " ist länger als 80 Spalten");
      const std::size_t at = cell(line * kColumns + col);
      const auto typed = weza::engine::typed_cell(static_cast<char>(*byte));
      sheet.display[at] = typed.display;
      if (typed.calc) sheet.calc[at] = *typed.calc;
    }
    if (end == utf8.size()) break;
    i = end + 1;
    ++line;
  }
  sheet.result = sheet.display;
  return sheet;
}

weza::engine::SheetTexts loaded_sheet(const std::string& bytes, const std::string& file) {
  try {
    const auto texts = weza::files::plain_load_texts(weza::files::decode_sheet_items(bytes));
    weza::engine::SheetTexts sheet;
    sheet.calc = texts.calc;
    sheet.display = texts.display;
    sheet.result = texts.display;
    return sheet;
  } catch (const weza::Fault& f) {
    file_error(file, "keine Blattdatei (" + cp437::to_utf8(engine::error_message(f.number)) + ")");
  }
}

// The unit as the ALT+E reply gives it: blanks around it dropped, a quoted reply unquoted.
Text unit_text(const std::string& reply_utf8) {
  bool lossy = false;
  Text reply = weza::trim(cp437::from_utf8(reply_utf8, &lossy));
  if (lossy) usage_error("--unit: Zeichen ohne Entsprechung in Codepage 437");
  if (reply.size() >= 2 && reply.front() == '"') {
    const auto close = reply.find('"', 1);
    reply = reply.substr(1, close == Text::npos ? Text::npos : close - 1);
  }
  return " " + reply;
}

// The result text from sheet line 1 on, one output line per sheet line without its trailing
// blanks, the empty lines at the end left out; built in one buffer and written at once.
void print_result(const Text& result) {
  std::string out;
  out.reserve(result.size());
  std::size_t kept = 0;  // out up to the last line with text
  for (std::size_t start = kColumns; start < result.size(); start += kColumns) {
    std::string_view line(result.data() + start,
                          std::min<std::size_t>(kColumns, result.size() - start));
    const auto last = line.find_last_not_of(' ');
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::size_t run = 0;  // start of the printable ASCII stretch copied as it is
    for (std::size_t j = 0; j < line.size(); ++j) {
      const auto b = static_cast<unsigned char>(line[j]);
      if (b >= 0x20 && b < 0x7F) continue;
      out.append(line.data() + run, j - run);
      cp437::append_utf8(out, b);
      run = j + 1;
    }
    out.append(line.data() + run, line.size() - run);
    out.push_back('\n');
    if (!line.empty()) kept = out.size();
  }
  std::fwrite(out.data(), 1, kept, stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse_arguments(argc, argv);
  auto calc =
      engine::make_calculator(o.single ? engine::Precision::Single : engine::Precision::Double);
  calc->reset_for_new_sheet();
  for (const auto& [which, number] : o.placeholders) {
    if (!calc->accepts_number(number)) usage_error("--set: '" + number + "' ist keine Zahl");
    try {
      calc->set_placeholder(which, number);
    } catch (const weza::Fault&) {
      usage_error("--set: '" + number + "' ist zu groß für den Zahlentyp");
    }
  }
  engine::CalcOptions options;
  options.rounding = o.round ? 1 : 0;
  if (o.unit) options.unit = unit_text(*o.unit);

  const std::string bytes = read_all(o.file);
  engine::SheetTexts sheet = o.text ? typed_sheet(bytes, o.file) : loaded_sheet(bytes, o.file);
  if (weza::len(sheet.calc) < kSheetCells) {
    sheet.calc.resize(kSheetCells, ' ');
    sheet.display.resize(kSheetCells, ' ');
    sheet.result = sheet.display;
  }

  RecordingHost host;
  bool failed = false;
  calc->set_previous_task_end(0);
  weza::Next next = weza::Next::FindNextTask;
  while (next == weza::Next::FindNextTask) {
    try {
      next = calc->find_next_task(sheet, 1, options, host);
      // The pass ends in the main loop only after the bracket message.
      if (next == weza::Next::MainLoop) failed = true;
    } catch (const weza::Fault& fault) {
      failed = true;
      next = calc->handle_error(fault, host);
    } catch (const std::bad_alloc&) {
      failed = true;
      next = calc->handle_error(weza::Fault{weza::err::kOutOfMemory}, host);
    }
  }
  print_result(sheet.result);
  std::fflush(stdout);
  return failed ? 1 : 0;
}
