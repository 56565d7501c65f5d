// Test support for the engine: a CalcHost that records what the engine reports and writes each
// result into a result text as the program's hosts do, and a small sheet runner that drives a pass
// the way the program's loop does (a numbered error goes to the error handler, which says where
// to go on).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/engine.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {

struct Shown {
  int equals_position;
  std::string text;  // UTF-8, with its leading blank
};

struct Box {
  std::string title;               // UTF-8
  std::vector<std::string> lines;  // UTF-8
};

class RecordingHost final : public engine::CalcHost {
 public:
  // Without a sheet the results are recorded only; with one, the pass start copies its display
  // text into its result text and every result is written there.
  explicit RecordingHost(sheet::SheetTexts* sheet = nullptr) : sheet_(sheet) {}

  void pass_started() override {
    ++pass_starts;
    if (sheet_ != nullptr) sheet_->begin_results();
  }
  void pass_found_no_task() override { ++no_task_notices; }
  void task_started(int equals_position) override { started.push_back(equals_position); }
  void show_result(const engine::TaskResult& r) override {
    shown.push_back({r.equals_position, cp437::to_utf8(r.shown)});
    numbers.emplace_back(r.number);
    if (sheet_ != nullptr) sheet_->write_result(r.equals_position, r.result_text());
  }
  void message_box(std::string_view title, const std::vector<Text>& box_lines) override {
    Box b{cp437::to_utf8(title), {}};
    for (const auto& l : box_lines) b.lines.push_back(cp437::to_utf8(l));
    boxes.push_back(b);
    events.push_back("box");
  }
  void bell() override {
    ++bells;
    events.push_back("bell");
  }
  void print_line(std::string_view line) override { printed.push_back(cp437::to_utf8(line)); }

  std::vector<Shown> shown;
  std::vector<std::string> numbers;  // each result as the results list keeps it
  std::vector<int> started;          // the "=" of each task begun
  std::vector<Box> boxes;
  std::vector<std::string> printed;
  std::vector<std::string> events;
  int bells = 0;
  int pass_starts = 0;
  int no_task_notices = 0;

 private:
  sheet::SheetTexts* sheet_;
};

inline Text cp(std::string_view utf8) {
  return cp437::from_utf8(utf8);
}

inline std::string utf8(std::string_view cp437_text) {
  return cp437::to_utf8(cp437_text);
}

// Writes text into both sheet texts from (line, col) as typing does: a comma reaches the
// display text only, "%" is held as 0xAC in the calculation text. (No engine test types ¼ or
// ┘ through here: their display forms are the typing rule's business, tested with it.)
inline void put(sheet::SheetTexts& sheet, int line, int col, std::string_view utf8_text) {
  sheet.type(line * sheet::kSheetColumns + col, cp(utf8_text));
}

// One task text (with its "=" and the two characters behind it) through a fresh engine's bracket
// resolution and evaluation, as the first task of a pass; false when the bracket message was
// shown. A numbered error leaves as Fault.
template <class T>
bool resolve_task(const Text& task, const engine::CalcOptions& options, T& value) {
  engine::Engine<T> engine;
  engine.reset_for_new_sheet();
  engine.state().begin_pass();
  RecordingHost host;
  Text final_task;
  return engine.resolve(task, options, host, value, final_task);
}

// What one computation gave: the error number (0 for none) and the value's bits, so that two
// ways of computing can be held to the same value bit for bit or the same error.
template <class T, class Compute>
std::pair<int, std::uint64_t> value_bits_or_error(Compute compute) {
  try {
    const T v = compute();
    if constexpr (sizeof(T) == sizeof(double)) {
      return {0, std::bit_cast<std::uint64_t>(v)};
    } else {
      return {0, std::bit_cast<std::uint32_t>(v)};
    }
  } catch (const Fault& f) {
    return {f.number, 0};
  }
}

template <class T>
struct SheetRun {
  engine::Engine<T> engine;
  sheet::SheetTexts sheet;
  RecordingHost host{&sheet};
  engine::CalcOptions options;

  SheetRun() { engine.reset_for_new_sheet(); }

  // Lines 1, 2, ... of the sheet, each from column 1.
  explicit SheetRun(const std::vector<std::string>& lines) : SheetRun() {
    for (std::size_t i = 0; i < lines.size(); ++i) put(sheet, static_cast<int>(i) + 1, 1, lines[i]);
  }

  // A pass as F1 starts it; returns where the editor goes on.
  Next pass() {
    engine.set_previous_task_end(0);
    return resume();
  }

  Next resume() {
    Next next = Next::FindNextTask;
    for (int guard = 0; next == Next::FindNextTask && guard < 10; ++guard) {
      try {
        next = engine.find_next_task(sheet.calc(), options, host);
      } catch (const Fault& f) {
        faults.push_back(f.number);
        next = engine.handle_error(f, host);
      }
    }
    return next;
  }

  // The result texts shown, in order, without the leading blank.
  std::vector<std::string> results() const {
    std::vector<std::string> out;
    for (const auto& s : host.shown) out.push_back(s.text.substr(1));
    return out;
  }

  std::vector<int> faults;
};

}  // namespace weza::test
