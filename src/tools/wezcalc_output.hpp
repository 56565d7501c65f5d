// What wezcalc writes: the output buffer on standard output, whose every write and final flush is
// checked, and the three output formats (the result sheet row by row, tsv and json records).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"
#include "tools/wezcalc_options.hpp"

namespace weza::wezcalc {

// Standard output could not take what was written (a full disk, a closed descriptor).
struct OutputFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The temporary file that takes held output could not be written (a full disk, no room for
// temporary files).
struct SpillFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Held: nothing reaches standard output before finish(); up to a limit the output stays in
// memory, what comes past it goes to a temporary file, whose bytes finish() writes out first.
// Streaming: written out in pieces.
enum class Holding { Held, Streaming };

class OutputSink {
 public:
  OutputSink(Holding holding, std::size_t held_limit);
  ~OutputSink();
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;
  std::string& buffer() { return buffer_; }
  // To be called after appending to buffer(): gives the buffer its whole room once the first is
  // full, writes out a full buffer or spills it. Called for every row, so the test is inline.
  void appended() {
    if (buffer_.size() >= check_at_) past_check();
  }
  // Writes what is held and flushes; raises OutputFailed (SpillFailed while spilling).
  void finish();
  // The held bytes once more from their start, a piece a call (empty after the last), for a pass
  // that starts again over what the pass before it held; the temporary file gives back the room
  // of what was read. Nothing may be appended any more.
  std::string_view read_back();

 private:
  void past_check();
  void full();
  void spill();
  void write_spilled_out();
  void write_out();
  Holding holding_;
  std::size_t full_at_;   // the buffer's size that calls for full()
  std::size_t check_at_;  // the size that calls for past_check(): the first room, then full_at_
  int spill_fd_ = -1;     // the temporary file of held output, once the buffer was full
  std::uint64_t spilled_ = 0;  // bytes in the temporary file
  std::uint64_t read_ = 0;     // bytes given by read_back
  std::string buffer_;
  std::string piece_;  // read_back's piece of the temporary file
};

// What became of a task: computed (its result is on the sheet), the task the pass ended at with
// an error or the bracket message, or a task behind it that the pass did not reach.
enum class TaskStatus { Computed, Error, NotComputed };

// One task as tsv and json give it.
struct TaskRecord {
  std::uint64_t row;   // sheet row of the task's "=" (1 = the first output line)
  int column;          // column of the "=", 1..80
  std::string task;    // the task as the display shows it up to its "=", UTF-8
  std::string number;  // the result as plain ASCII ("-1.5e+20"); empty unless computed
  TaskStatus status = TaskStatus::Computed;
  std::optional<int> error;  // the error number of a task with TaskStatus::Error
  std::string reason;        // what stopped the pass at a task with TaskStatus::Error
};

// A message of the pass: the box's title and lines in one line, with the row and column of the
// task that raised it where there is one. An error box gives its number and the error's text
// alone.
struct Message {
  std::optional<std::uint64_t> row;
  std::optional<int> column;
  std::optional<int> error;
  std::string text;
};

// The notice the program gives for a comma in a number (only the display holds it).
inline constexpr const char* kCommaNotice = "Zahlen bitte mit Dezimalpunkt statt Komma schreiben !";

// The number text of the edition (" 1D+20", "-.5", sign position and all) as a value a shell,
// awk or float() reads: no blank, "-" for the sign, "e" for the exponent, a 0 before a leading
// decimal point.
std::string plain_number(std::string_view number_text);

// The formats, writing into the sink's buffer.
class Writer {
 public:
  Writer(Format format, OutputSink& sink) : format_(format), sink_(sink) {}
  // One result sheet row (its 80 code page 437 cells from cells on); trailing blanks and the empty
  // rows at the end are left out. Only the sheet format prints rows.
  void row(const char* cells);
  void task(const TaskRecord& record);
  // The end of the output: the json document's messages and closing.
  void finish(const std::vector<Message>& messages);
  bool wants_rows() const { return format_ == Format::Sheet; }
  Format format() const { return format_; }
  OutputSink& sink() const { return sink_; }
  bool wants_tasks() const { return format_ != Format::Sheet; }

 private:
  Format format_;
  OutputSink& sink_;
  std::uint64_t pending_empty_rows_ = 0;
  bool first_task_ = true;
};

// "Zeile 3: TITLE: line | line" as standard error shows it; an error box as
// "Zeile 2, Spalte 7: FEHLFUNKTION 11: Division durch Null".
std::string message_line(const Message& m);

}  // namespace weza::wezcalc
