// The whole program on the headless front, driven by a stream of bytes, each byte one step:
//   0x01..0x04  mouse one cell left, right, up, down      0x05 / 0x06  left button down / up
//   0x07        right button click (Esc by mouse)          0x7F         a pause of 50 ms
//   0x1C..0x1F  typed ä, ß, √, ²                           0x80..0xFF   extended key, scan
//   code 5..132 any other byte below 0x80 is typed as it stands (Enter, Esc, Tab, Backspace,
//   letters, digits).
// The program runs in a directory of its own, held in a jail: saves and deletes outside it are
// refused with error 70, the file dialog cannot leave it. After every key the invariants are
// checked; a broken one aborts with a description, so the fuzzer and the soak run report it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/fault.hpp"
#include "editor/edition.hpp"
#include "editor/program.hpp"
#include "headless/headless_front.hpp"
#include "platform/keyboard.hpp"

namespace weza::fuzz {

[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "program finding: %s\n", what.c_str());
  std::abort();
}

// The real file services, kept inside one directory.
class JailFiles final : public platform::PosixDosFiles {
 public:
  explicit JailFiles(std::string root) : root_(std::move(root)) { change_directory(root_); }

  void write_file(std::string_view dos_path, std::string_view bytes) override {
    refuse_outside(dos_path);
    PosixDosFiles::write_file(dos_path, bytes);
  }
  int delete_files(std::string_view dos_path) override {
    refuse_outside(dos_path);
    return PosixDosFiles::delete_files(dos_path);
  }
  bool change_directory(std::string_view dos_path) override {
    if (!inside(dos_path)) {
      ++refused;
      return false;
    }
    return PosixDosFiles::change_directory(dos_path);
  }
  void change_directory_or_raise(std::string_view dos_path) override {
    if (!inside(dos_path)) {
      ++refused;
      throw_fault(err::kPathNotFound);
    }
    PosixDosFiles::change_directory_or_raise(dos_path);
  }
  std::vector<platform::DirEntry> list(std::string_view mask, int search_attr) override {
    auto entries = PosixDosFiles::list(mask, search_attr);
    if (cwd() == root_)
      std::erase_if(entries, [](const platform::DirEntry& e) { return e.real_name == ".."; });
    return entries;
  }

  int refused = 0;  // requests that would have left the directory

 private:
  bool inside(std::string_view dos_path) const {
    std::string p;
    try {
      p = posix_path(dos_path);
    } catch (const Fault&) {
      return true;  // a name the file services refuse themselves
    }
    return p == root_ || p.starts_with(root_ + "/");
  }
  void refuse_outside(std::string_view dos_path) {
    if (inside(dos_path)) return;
    ++refused;
    throw_fault(err::kPermissionDenied);
  }
  std::string root_;
};

inline std::vector<headless::Step> steps_of(std::string_view bytes) {
  std::vector<headless::Step> steps;
  for (unsigned char b : bytes) {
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
  return steps;
}

// One program run over a script of steps in the jail's directory. The program's loop is run here
// entry by entry, as the program runs it, so that the harness knows when the main loop waits for
// a key: then no window may be open.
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
      program_.welcome_screen();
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
        switch (next) {
          case Next::MainLoopStart:
            next = program_.main_loop_start();
            break;
          case Next::MainLoop:
            at_main_loop_ = true;
            next = program_.main_loop();
            break;
          case Next::EndOfCalculation:
            program_.calc->set_previous_task_end(0);
            next = Next::MainLoopStart;
            break;
          case Next::FindNextTask:
            next = program_.calc->find_next_task(program_.host.calc_text(), program_.ed.options,
                                                 program_.host);
            break;
          case Next::Exit:
            break;
        }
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
    if (sheet.calc.size() != sheet.display.size())
      finding("calculation text " + std::to_string(sheet.calc.size()) + " long, display text " +
              std::to_string(sheet.display.size()));
    // The first wait after the main loop is entered is its key read: nothing else comes first.
    if (at_main_loop_) {
      at_main_loop_ = false;
      if (program_.lib.windows.depth() != 1)
        finding("window left open in the main loop: depth " +
                std::to_string(program_.lib.windows.depth()));
    }
  }

  platform::ManualClock clock_;
  platform::CapturePrinter printer_;
  JailFiles files_;
  headless::HeadlessFront front_{clock_};
  platform::Machine machine_;
  editor::Program program_;
  bool at_main_loop_ = false;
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
