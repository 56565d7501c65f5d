// The whole program on the headless front, driven by a stream of bytes, each byte one step:
//   0x01..0x04  mouse one cell left, right, up, down      0x05 / 0x06  left button down / up
//   0x07        right button click (Esc by mouse)          0x7F         a pause of 50 ms
//   0x1C..0x1F  typed ä, ß, √, ²                           0x80..0xFF   extended key, scan
//   code 5..132 any other byte below 0x80 is typed as it stands (Enter, Esc, Tab, Backspace,
//   letters, digits). 0x00 opens a paste: the bytes up to the next 0x00 are its characters,
//   whatever they are, and that 0x00 its end; one left open at the end of the input is a paste
//   whose end never comes.
// The program runs in a directory of its own, held in a jail (tests/support/jail_files.hpp):
// saves and deletes outside it are refused with error 70, the file dialog cannot leave it. After
// every key the invariants are checked; a broken one aborts with a description, so the fuzzer and
// the soak run report it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fault.hpp"
#include "editor/edition.hpp"
#include "editor/program.hpp"
#include "editor/welcome_screen.hpp"
#include "headless/headless_front.hpp"
#include "jail_files.hpp"  // tests/support, shared with the random-key tests
#include "platform/keyboard.hpp"

namespace weza::fuzz {

[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "program finding: %s\n", what.c_str());
  std::abort();
}

// A long random-key run is to run confined (scripts/soak-confine, which fuzz/run.sh uses): the
// jail keeps the program's own file services in their directory, the confinement keeps the
// whole process from writing elsewhere. A process that still holds capabilities (root, not
// confined) is refused before the first key.
inline void refuse_capabilities(const char* who) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return;  // no /proc: nothing to tell by
  char line[256];
  unsigned long long effective = 0;
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "CapEff: %llx", &effective) == 1) break;
  std::fclose(status);
  if (effective == 0) return;
  std::fprintf(stderr,
               "%s: runs with capabilities (root?); run it through scripts/soak-confine, which "
               "confines it to one directory as an unprivileged user\n",
               who);
  std::exit(2);
}

// The file services kept inside the run's directory (shared with the random-key tests).
using test::JailFiles;

inline std::vector<headless::Step> steps_of(std::string_view bytes) {
  std::vector<headless::Step> steps;
  std::optional<std::string> paste;
  for (unsigned char b : bytes) {
    if (b == 0x00) {
      if (paste) steps.push_back(headless::PasteStep{*paste});
      paste = paste ? std::nullopt : std::optional<std::string>(std::string());
      continue;
    }
    if (paste) {
      paste->push_back(static_cast<char>(b));
      continue;
    }
    switch (b) {
      case 0x01:
        steps.push_back(headless::MouseMoveStep{Height{0}, Width{-1}});
        break;
      case 0x02:
        steps.push_back(headless::MouseMoveStep{Height{0}, Width{1}});
        break;
      case 0x03:
        steps.push_back(headless::MouseMoveStep{Height{-1}, Width{0}});
        break;
      case 0x04:
        steps.push_back(headless::MouseMoveStep{Height{1}, Width{0}});
        break;
      case 0x05:
        steps.push_back(headless::MouseButtonStep{1, true});
        break;
      case 0x06:
        steps.push_back(headless::MouseButtonStep{1, false});
        break;
      case 0x07:
        steps.push_back(headless::MouseButtonStep{2, true});
        steps.push_back(headless::MouseButtonStep{2, false});
        break;
      case 0x1C:
        steps.push_back(headless::KeyStep{"\x84"});
        break;
      case 0x1D:
        steps.push_back(headless::KeyStep{"\xE1"});
        break;
      case 0x1E:
        steps.push_back(headless::KeyStep{"\xFB"});
        break;
      case 0x1F:
        steps.push_back(headless::KeyStep{"\xFD"});
        break;
      case 0x7F:
        steps.push_back(headless::IdleStep{50});
        break;
      default:
        if (b >= 0x80)
          steps.push_back(headless::KeyStep{platform::extended_key(b - 0x80 + 5)});
        else
          steps.push_back(headless::KeyStep{std::string(1, static_cast<char>(b))});
    }
  }
  if (paste) steps.push_back(headless::PasteStep{*paste, std::nullopt});
  return steps;
}

// One program run over a script of steps in the jail's directory. The program's loop is run here
// entry by entry, as the program runs it, so that the harness knows when the main loop reads a
// key: then no window may be open.
class ProgramRun {
 public:
  ProgramRun(const std::string& dir, bool mouse, const editor::Edition& edition)
      : files_(dir), machine_(front_, clock_, printer_, files_), program_(machine_, edition) {
    front_.attach(machine_);
    machine_.mouse.set_installed(mouse);
    front_.on_wait = [this] { check(); };
  }

  void push(const std::vector<headless::Step>& steps) {
    for (const auto& s : steps) front_.push(s);
  }

  // Runs until the script is used up or the user leaves.
  void run() {
    front_.push_key(" ");  // dismisses the welcome screen
    try {
      program_.start_up();
      editor::show_welcome_screen(program_.m, program_.edition.banner);
      loop(program_.new_sheet());
    } catch (const headless::ScriptEnd&) {
    } catch (const FatalExit& fatal) {
      // The library ends the program on an error inside its own routines, as when the file
      // dialog is kept from leaving the directory; any other fatal end is a fault.
      if (files_.refused == 0) finding("fatal exit: " + fatal.message_utf8);
    }
    printer_.lines.clear();
  }

  long keys_checked() const { return checks_; }
  // Keeps memory flat over a long run: the printer's captured lines are dropped.
  void drop_printout() { printer_.lines.clear(); }

 private:
  void loop(Next next) {
    while (next != Next::Exit) {
      try {
        // The main loop reads its key first thing: no window may be open then. (Checked here,
        // not at its wait: the keys of a paste are queued together, so the next wait may well
        // be a box that a later key of the paste opened.)
        if (next == Next::MainLoop && program_.lib.windows.depth() != 1)
          finding("window left open in the main loop: depth " +
                  std::to_string(program_.lib.windows.depth()));
        next = program_.step(next);
      } catch (const Fault& fault) {
        next = program_.calc->handle_error(fault, program_.host);
      } catch (const std::bad_alloc&) {
        next = program_.calc->handle_error(Fault{err::kOutOfMemory}, program_.host);
      }
      if (printer_.lines.size() > 10000) printer_.lines.clear();
    }
  }

  void check() {
    ++checks_;
    const auto& v = machine_.video;
    if (v.cursor_col() < 1 || v.cursor_col() > 80 || v.cursor_row() < 1 || v.cursor_row() > 25)
      finding("cursor off the screen at " + std::to_string(v.cursor_col()) + "," +
              std::to_string(v.cursor_row()));
    const auto& sheet = program_.ed.sheet;
    if (sheet.calc().size() != sheet.display().size())
      finding("calculation text " + std::to_string(sheet.calc().size()) + " long, display text " +
              std::to_string(sheet.display().size()));
  }

  platform::ManualClock clock_;
  platform::CapturePrinter printer_;
  JailFiles files_;
  headless::HeadlessFront front_{clock_};
  platform::Machine machine_;
  editor::Program program_;
  long checks_ = 0;
};

// A fresh directory for the runs; emptied before each run so that a run depends on its input
// alone.
class WorkDir {
 public:
  WorkDir() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "weza-fuzz-XXXXXX").string();
    if (ec || ::mkdtemp(tmpl.data()) == nullptr) finding("no temporary directory");
    path_ = tmpl;
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  void empty() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(e.path(), ec);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      out.push_back(e.path().filename().string());
    return out;
  }

 private:
  std::string path_;
};

}  // namespace weza::fuzz
