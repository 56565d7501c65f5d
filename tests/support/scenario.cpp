// The scenario harness: runs a Program on the headless front, resuming after each script.
#include "support/scenario.hpp"

#include "core/cp437.hpp"
#include "core/text.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace weza::test {

TempDir::TempDir() {
  char tmpl[] = "/tmp/weza-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, hence a writable array and not a string literal.
  if (::mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp");
  path = tmpl;
}

TempDir::~TempDir() {
  // Rights come back first, since rm cannot empty a directory that a test has made read-only.
  std::system(("chmod -R u+rwx '" + path + "' 2>/dev/null; rm -rf '" + path + "'").c_str());
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

// Typing through SheetTexts gives both texts their proper forms, such as a percent sign that calc
// holds differently. line1 is taken byte for byte, without the UTF-8 conversion of Scenario::type.
void TempDir::write_sheet(const std::string& name, std::string_view line1) const {
  sheet::SheetTexts texts;
  texts.type(pos(1, 1), Text(line1));
  write(name, sheet::encode_sheet(texts.calc(), texts.display(), 0));
}

// Tries to open the file for reading, so one without read permission counts as absent.
bool TempDir::exists(const std::string& name) const {
  return std::ifstream(file(name)).good();
}

std::vector<std::string> TempDir::names() const {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

Scenario& Scenario::in(const TempDir& dir) {
  rig.machine.files.change_directory(dir.path);
  return *this;
}

Scenario::Scenario(const editor::Edition& edition, bool dismiss_welcome)
    : program(rig.machine, edition) {
  // Only queued here; the program takes it as its first key once run() starts it.
  if (dismiss_welcome) rig.front.push_key(" ");
}

Scenario& Scenario::type(std::string_view utf8) {
  rig.front.push_text(cp437::from_utf8(utf8));
  return *this;
}

Scenario& Scenario::paste(std::string_view utf8) {
  rig.front.push_paste(cp437::from_utf8(utf8));
  return *this;
}

Scenario& Scenario::key(const std::string& key_text) {
  rig.front.push_key(key_text);
  return *this;
}

// Counts from row 2, column 1 as the place Home leads to: go(4, 3) queues Home, two Downs and two
// Rights.
Scenario& Scenario::go(int row, int col) {
  key(key::Home);
  for (int r = 2; r < row; ++r) key(key::Down);
  for (int c = 1; c < col; ++c) key(key::Right);
  return *this;
}

// Menu and item count from 1, with the first of each already selected: menu 2, item 3 takes one
// Right and two Downs before Enter.
Scenario& choose_from_main_menu(Scenario& s, int menu, int item) {
  s.key(key::AltF(1));
  for (int k = 1; k < menu; ++k) s.key(key::Right);
  for (int k = 1; k < item; ++k) s.key(key::Down);
  return s.key(key::Enter);
}

Scenario& Scenario::idle(int ms) {
  rig.front.push_idle(ms);
  return *this;
}

Scenario& Scenario::run() {
  if (ended_) return *this;
  try {
    if (!started_) {
      // Set before the call, because run() usually leaves by the ScriptEnd exception; set
      // afterwards it would be skipped, and the next call would start the program anew.
      started_ = true;
      program.run();
    } else {
      // The program waits inside a blocking read; re-enter its loop at the main loop.
      program.loop(Next::MainLoop);
    }
    // Reached only when the program returns by itself; from then on further run() calls do
    // nothing.
    ended_ = true;
  } catch (const headless::ScriptEnd&) {
  }
  return *this;
}

namespace {
std::string stretch(const Text& t, int pos, int n) {
  return cp437::to_utf8(mid(t, pos, n));
}
}  // namespace

std::string Scenario::cells(ScreenPos from, int n) const {
  std::string bytes;
  // Stops at column 80 instead of going on in the next row: 5 cells from column 78 give 3.
  for (int c = from.col; c < from.col + n && c <= 80; ++c)
    bytes.push_back(static_cast<char>(rig.machine.video.at({Row{from.row}, Col{c}}).ch));
  return cp437::to_utf8(bytes);
}

std::string Scenario::display(int p, int n) const {
  return stretch(program.ed.sheet.display(), p, n);
}
std::string Scenario::calc(int p, int n) const {
  return stretch(program.ed.sheet.calc(), p, n);
}
std::string Scenario::result(int p, int n) const {
  return stretch(program.ed.sheet.result(), p, n);
}

}  // namespace weza::test
