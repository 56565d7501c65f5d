// The scripted front: a queue of key texts, idle periods and mouse events in; the page, the
// printer and the bell count out. When the script runs out while the program waits, ScriptEnd is
// thrown so that a scenario stops cleanly. The clock only moves by idle periods and timed waits.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.hpp"
#include "platform/dos_files.hpp"
#include "platform/front.hpp"
#include "platform/machine.hpp"
#include "platform/printer.hpp"

namespace weza::headless {

struct ScriptEnd {};

struct KeyStep {
  std::string key;
};
struct IdleStep {
  int ms;
};
// A move of the mouse by whole cells, rows first: negative heights go up, negative widths left.
struct MouseMoveStep {
  Height rows_down{0};
  Width cols_right{0};
};
struct MouseButtonStep {
  int bits;
  bool pressed;
};
struct MouseWheelStep {
  int notches;  // negative up, positive down
};
// A paste as the terminal front delivers one in a burst: each CP437 character of text as one
// pasted key, then the paste's end (none: its end comes with a later PasteEndStep, as after a
// lost end marker).
struct PasteStep {
  std::string text;
  std::optional<platform::PasteEnd> end = platform::PasteEnd::Complete;
};
struct PasteEndStep {
  platform::PasteEnd how = platform::PasteEnd::Complete;
};
using Step = std::variant<KeyStep, IdleStep, MouseMoveStep, MouseButtonStep, MouseWheelStep,
                          PasteStep, PasteEndStep>;

class HeadlessFront final : public platform::Front {
 public:
  explicit HeadlessFront(platform::ManualClock& clock) : clock_(clock) {}
  void attach(platform::Machine& m) { m_ = &m; }

  void push(Step s) { script_.push_back(std::move(s)); }
  void push_key(std::string key) { script_.push_back(KeyStep{std::move(key)}); }
  // Each CP437 character of text as one key.
  void push_text(std::string_view cp437_text);
  void push_idle(int ms) { script_.push_back(IdleStep{ms}); }
  void push_paste(std::string cp437_text) { script_.push_back(PasteStep{std::move(cp437_text)}); }
  bool script_empty() const { return script_.empty(); }

  void wait_for_input(int timeout_ms) override;
  void beep() override { ++bells; }
  void set_clipboard(std::string_view utf8_text) override { clipboard.emplace_back(utf8_text); }

  int bells = 0;
  std::vector<std::string> clipboard;  // every text offered to the clipboard, oldest first
  int waits = 0;                       // how often the program waited (frames shown)
  // Called whenever the program waits for input: tests check invariants there.
  std::function<void()> on_wait;

 private:
  platform::ManualClock& clock_;
  platform::Machine* m_ = nullptr;
  std::deque<Step> script_;
};

// The real file services with failures injected on demand, for the error paths of tests.
class FaultyFiles final : public platform::PosixDosFiles {
 public:
  int fail_write = 0;  // error number thrown by the next writes (0: none)
  int fail_read = 0;
  void write_file(std::string_view dos_path, std::string_view bytes) override {
    if (fail_write != 0) throw_fault(fail_write);
    PosixDosFiles::write_file(dos_path, bytes);
  }
  platform::FileRead try_read_file(std::string_view dos_path) override {
    if (fail_read != 0) return Fault{fail_read};
    return PosixDosFiles::try_read_file(dos_path);
  }
  int fail_chdir_times = 0;  // the next directory changes fail with fail_chdir
  int fail_chdir = 0;
  std::optional<Fault> try_change_directory(std::string_view dos_path) override {
    if (fail_chdir_times > 0) {
      --fail_chdir_times;
      return Fault{fail_chdir};
    }
    return PosixDosFiles::try_change_directory(dos_path);
  }
};

// A complete virtual PC on the headless front, for tests and wezcalc.
struct Rig {
  platform::ManualClock clock;
  platform::CapturePrinter printer;
  FaultyFiles files;
  HeadlessFront front{clock};
  platform::Machine machine{front, clock, printer, files};
  Rig() { front.attach(machine); }
};

// Row (1..25) of the page as UTF-8 text (80 glyphs).
std::string row_text(const platform::VideoPage& page, int row);
// The whole page as 25 UTF-8 lines joined by '\n', trailing blanks of each row kept.
std::string screen_text(const platform::VideoPage& page);
// Attributes of a row as 80 two-digit hex values joined by nothing ("1F1F...").
std::string row_attrs(const platform::VideoPage& page, int row);

}  // namespace weza::headless
