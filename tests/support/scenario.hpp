// Scenario tests: a whole program on the headless front. Keys in, screen and texts out.
//
//   Scenario s;                       // program started, welcome screen dismissed by a key
//   s.type("2*(3+4) =").key(key::F1).run();
//   EXPECT_EQ(s.row(2).substr(0, 12), "2*(3+4) =  14");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/edition.hpp"
#include "editor/program.hpp"
#include "headless/headless_front.hpp"
#include "platform/keyboard.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {

namespace key {
inline std::string ext(int scan) {
  return platform::extended_key(scan);
}
inline std::string F(int n) {
  return ext(scan::f(n));
}  // F1..F10
inline std::string ShiftF(int n) {
  return ext(scan::shift_f(n));
}  // Shift+F1..F10
inline std::string CtrlF(int n) {
  return ext(scan::ctrl_f(n));
}  // Ctrl+F1..F10
inline std::string AltF(int n) {
  return ext(scan::alt_f(n));
}  // Alt+F1..F10
inline std::string Alt(char letter) {
  return ext(scan::alt_letter(letter));
}  // by German scan codes
inline const std::string Enter = "\r", Esc = "\x1B", Tab = "\t", Backspace = "\b";
inline const std::string Up = ext(scan::kUp), Down = ext(scan::kDown);
inline const std::string Left = ext(scan::kLeft), Right = ext(scan::kRight);
inline const std::string Home = ext(scan::kHome), End = ext(scan::kEnd);
inline const std::string PgUp = ext(scan::kPageUp), PgDn = ext(scan::kPageDown);
inline const std::string Ins = ext(scan::kIns), Del = ext(scan::kDel);
}  // namespace key

// A real temporary directory, removed with everything in it at the end of the test.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  // A sheet file as the program writes it, whose sheet line 1 holds line1 from column 1.
  void write_sheet(const std::string& name, std::string_view line1) const;
  bool exists(const std::string& name) const;
  std::vector<std::string> names() const;  // entries, sorted, without "." and ".."
  std::string path;
};

class Scenario {
 public:
  explicit Scenario(const editor::Edition& edition = editor::kWeza, bool dismiss_welcome = true);

  // Each UTF-8 character of text as one typed key (converted to code page 437).
  Scenario& type(std::string_view utf8);
  Scenario& key(const std::string& key_text);
  // A bracketed paste of text (UTF-8; a line end is "\n"), delivered at once as the terminal
  // front delivers one: each character one pasted key, then the paste's end.
  Scenario& paste(std::string_view utf8);
  Scenario& idle(int ms);
  // Keys that move the cursor to (row, col) of the sheet window: Home, Down, Right.
  Scenario& go(int row, int col);
  // The program's current directory (its DOS file services) becomes dir.
  Scenario& in(const TempDir& dir);
  // Runs the program until the script is used up (or the program ends). Can be called again
  // after queueing more keys: the program goes on where it waited.
  Scenario& run();

  // Screen row 1..25 as UTF-8; the whole screen; a row's attributes as hex pairs.
  std::string row(int r) const { return headless::row_text(rig.machine.video, r); }
  std::string screen() const { return headless::screen_text(rig.machine.video); }
  // n cells from a place on to the end of its row, as UTF-8.
  std::string cells(ScreenPos from, int n) const;
  std::uint8_t attr(ScreenPos at) const { return rig.machine.video.at(at).attr; }
  int cursor_row() const { return rig.machine.video.cursor_row(); }
  int cursor_col() const { return rig.machine.video.cursor_col(); }
  // A stretch of a sheet text as UTF-8 (1-based position).
  std::string display(int pos, int n) const;
  std::string calc(int pos, int n) const;
  std::string result(int pos, int n) const;
  bool ended() const { return ended_; }
  int bells() const { return rig.front.bells; }

  headless::Rig rig;
  editor::Program program;

 private:
  bool started_ = false;
  bool ended_ = false;
};

// Every screen the program showed while it waited for a key: a question is answered in the same
// script that leads to it, as a person answers it.
struct SeenScreens {
  explicit SeenScreens(Scenario& s) {
    s.rig.front.on_wait = [this, &s] { screens.push_back(s.screen()); };
  }
  bool any_shows(const std::string& text) const {
    for (const auto& screen : screens)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> screens;
};

// Keys that open the main menu (ALT+F1) and choose title `menu` (1..5) and its visible item
// `item` (the arrow keys skip the separators) with Enter.
Scenario& choose_from_main_menu(Scenario& s, int menu, int item);

// Position of sheet line `line` (0-based), column `col`, in the sheet texts.
constexpr int pos(int line, int col) {
  return line * sheet::kSheetColumns + col;
}

}  // namespace weza::test
