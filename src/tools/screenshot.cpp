// screenshot: runs the program on the headless front with a few key scripts and draws the page
// each one leaves as an SVG picture for the README (sheet.svg, menu.svg, keyhelp.svg,
// filedialog.svg). With --check it compares instead of writing, so a stale picture is found.
//
//   screenshot [--check] DIR
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "editor/edition.hpp"
#include "editor/program.hpp"
#include "headless/headless_front.hpp"
#include "platform/clock.hpp"
#include "platform/dos_files.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"
#include "platform/scan_codes.hpp"
#include "tools/screenshot_svg.hpp"

namespace {

namespace fs = std::filesystem;
using namespace weza;

// The file services in a real directory that the pictures show under a fixed name, so that
// they do not depend on where the temporary directory was made.
class NamedDirectoryFiles final : public platform::PosixDosFiles {
 public:
  NamedDirectoryFiles(const std::string& posix_dir, std::string shown) : shown_(std::move(shown)) {
    PosixDosFiles::change_directory(posix_dir);
    real_ = PosixDosFiles::current_directory();
  }
  std::string current_directory() const override {
    const std::string dir = PosixDosFiles::current_directory();
    return dir == real_ ? shown_ : dir;
  }
  std::optional<Fault> try_change_directory(std::string_view dos_path) override {
    return PosixDosFiles::try_change_directory(translate(dos_path));
  }

 private:
  std::string translate(std::string_view dos_path) const {
    return dos_path == "\\" + shown_ ? "\\" + real_ : std::string(dos_path);
  }
  std::string shown_;
  std::string real_;
};

// The virtual PC on the headless front with its own clock, printer and the given files; the
// front is attached before any program runs on it.
struct Pc {
  explicit Pc(platform::DosFiles& files) : machine(front, clock, printer, files) {
    front.attach(machine);
    // A fixed day: the pictures must not change with the date they were made on.
    clock.set(10 * 3600.0, platform::Date{2024, 4, 15});
  }
  platform::ManualClock clock;
  platform::CapturePrinter printer;
  headless::HeadlessFront front{clock};
  platform::Machine machine;
};

// One program on that PC, driven by keys.
struct Session {
  explicit Session(platform::DosFiles& files) : pc(files), program(pc.machine, editor::kWeza) {}
  Session& type(std::string_view utf8) {
    pc.front.push_text(cp437::from_utf8(utf8));
    return *this;
  }
  Session& key(const std::string& k) {
    pc.front.push_key(k);
    return *this;
  }
  // Runs until the script is used up; the page then shows what the program waits over.
  void run() {
    try {
      program.run();
    } catch (const headless::ScriptEnd&) {
    }
  }

  Pc pc;
  editor::Program program;
};

std::string ext(int scan) {
  return platform::extended_key(scan);
}
const std::string kF1 = ext(weza::scan::kF1), kAltF1 = ext(weza::scan::kAltF1),
                  kAltH = ext(weza::scan::kAltH);
const std::string kAltA = ext(weza::scan::kAltA), kDown = ext(weza::scan::kDown),
                  kHome = ext(weza::scan::kHome);
const std::string kEnter = "\r";

// A sheet with a few kinds of tasks, computed: sums, percent, compound interest, square and
// root, pi, the sum of the results.
void sheet_script(Session& s) {
  s.key(" ");  // the welcome screen
  const char* rows[] = {
      "  Haushalt im April",
      "  ═════════════════",
      "",
      "  Miete                        650 + 85 =",
      "  Lebensmittel                4 * 62.40 =",
      "  Strom und Wasser          48.50 + 31.20 =",
      "  Telefon                         29.99 =",
  };
  for (const char* r : rows) s.type(r).key(kEnter);
  s.type("  Summe der Ausgaben                 ").key(kAltA).type(" =").key(kEnter);
  s.key(kEnter);
  s.type("  Preis mit Aufschlag                250 + 19% =").key(kEnter);
  s.type("  Sparbuch nach zehn Jahren      1000{3.5}10 =").key(kEnter);
  s.type("  Kreisfläche                     π * 2.5² =").key(kEnter);
  s.type("  Seite eines Quadrats               √17.64 =").key(kEnter);
  s.type("  Kubikwurzel                          64∩3 =").key(kEnter);
  s.key(kEnter);
  s.type("  \"In Anführungszeichen wird nicht gerechnet: 1 + 1 =\"").key(kEnter);
  s.key(kF1);
}

void menu_script(Session& s) {
  s.key(" ");
  s.type("2*(3+4) =").key(kF1);
  s.key(kAltF1);
}

void keyhelp_script(Session& s) {
  s.key(" ");
  s.key(kAltH);
}

// Datei / Laden from the menu opens the file selection dialog over the directory.
void filedialog_script(Session& s) {
  s.key(" ");
  s.key(kAltF1).key(kDown).key(kEnter);
}

struct Shot {
  const char* file;
  const char* title;
  std::function<void(Session&)> script;
};

// A blank sheet of 25 rows: what the dialog lists need not be opened.
std::string blank_sheet() {
  const std::string blank(2000, ' ');
  return "A" + blank + "\r\nA" + blank + "\r\n 0 \r\n\x1A";
}

struct TempDir {
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "weza-shot-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

std::string render(const Shot& shot) {
  TempDir dir;
  fs::create_directory(dir.path / "Archiv");
  for (const char* name :
       {"einkauf.wez", "haushalt.wez", "kredit.wez", "prozente.wez", "winkel.wez", "zinsen.txt"}) {
    std::ofstream(dir.path / name, std::ios::binary) << blank_sheet();
  }
  NamedDirectoryFiles files(dir.path.string(), "HOME\\RECHNEN");
  Session s(files);
  shot.script(s);
  s.run();
  return screenshot::render_svg(s.pc.machine.video, shot.title);
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  const std::string out_dir = argc == 2 ? argv[1] : check ? argv[2] : "";
  if (out_dir.empty() || out_dir.starts_with("-")) {
    std::cerr << "Aufruf: screenshot [--check] VERZEICHNIS\n";
    return 2;
  }
  const std::vector<Shot> shots = {
      {"sheet.svg", "WEZA: ein berechnetes Rechenblatt", sheet_script},
      {"menu.svg", "WEZA: das Menü (ALT+F1)", menu_script},
      {"keyhelp.svg", "WEZA: die Tastenhilfe (ALT+H)", keyhelp_script},
      {"filedialog.svg", "WEZA: die Dateiauswahl (Datei / Laden)", filedialog_script},
  };
  int stale = 0;
  for (const auto& shot : shots) {
    const std::string svg = render(shot);
    const fs::path target = fs::path(out_dir) / shot.file;
    if (check) {
      if (read_file(target) != svg) {
        std::cerr << target.string() << " is stale: make screenshots draws it anew\n";
        ++stale;
      }
      continue;
    }
    fs::create_directories(out_dir);
    std::ofstream(target, std::ios::binary) << svg;
    std::cout << target.string() << '\n';
  }
  return stale == 0 ? 0 : 1;
}
