// How a pass finds its tasks, in one place. A task ends at the first "=" behind the previous
// task's end, in the calculation text with every quoted stretch blanked (a quote pairs with the
// next one, both and what lies between become blanks; a lone last quote blanks nothing). It begins
// at the first cell behind the previous task's end that is no blank, and it is read up to two cells
// behind its "=": the cell behind the "=" is the task's end, and the search goes on behind it.
//
// TaskSearch applies the rule to a whole text (the engine's pass). TaskEndScanner applies it to a
// text that arrives piece by piece, a row at a time, and names the task ends only (wezcalc's row
// walk, which hands the engine the stretches of rows that hold them). The two are held to the same
// task ends by tests/engine/task_search_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/blank_runs.hpp"
#include "core/text.hpp"

namespace weza::engine {

// The task text reaches this many cells behind its "=".
inline constexpr int kTaskCellsBehindEquals = 2;

// The previous task end a task leaves behind it: the cell behind its "=".
template <class Position>
constexpr Position task_end_of(Position equals_position) {
  return equals_position + 1;
}

// Where a task lies in the calculation text (positions count from 1).
struct TaskPlace {
  int start;   // the first cell behind the previous task's end that is no blank, or the "="
  int equals;  // the "=" that ends it
};

class TaskSearch {
 public:
  // The calculation text must outlive the search; a copy is made only where it holds a pair of
  // quotes to blank.
  explicit TaskSearch(std::string_view calc_text);
  TaskSearch(const TaskSearch&) = delete;
  TaskSearch& operator=(const TaskSearch&) = delete;

  // The task behind the previous task's end (0: the text's first task), none when no "=" follows.
  // (Inline, as the text below: both run once a task.)
  std::optional<TaskPlace> next_task(int previous_task_end) const {
    const int equals = instr(search_, '=', previous_task_end + 1);
    if (equals == 0) return std::nullopt;
    const auto first_not_blank = skip_blanks(search_, static_cast<std::size_t>(previous_task_end),
                                             static_cast<std::size_t>(equals - 1));
    return TaskPlace{static_cast<int>(first_not_blank) + 1, equals};
  }
  // The task's text as the pass computes it: from its start up to two cells behind its "=", as
  // far as the text reaches, its quoted stretches blank.
  std::string_view task_text(TaskPlace task) const {
    return search_.substr(
        static_cast<std::size_t>(task.start - 1),
        static_cast<std::size_t>(task.equals - task.start + 1 + kTaskCellsBehindEquals));
  }

 private:
  Text blanked_;
  std::string_view search_;  // the text itself, or blanked_
};

// The rule on a text scanned piece by piece. Positions count from 1 over the whole text, in 64 bits
// (a text from the shell may be longer than an int counts).
class TaskEndScanner {
 public:
  // Scans the count cells from position `from` on (cells[0] is position from); each position is
  // scanned once, in order. A row of the sheet (80 cells) is read without a loop.
  void scan(const char* cells, std::uint64_t from, std::size_t count);
  // The text ends: a quote still open pairs with nothing, so the "=" behind it end tasks.
  void end_of_text();

  // The task ends ("=" positions) found and not yet taken, in order.
  const std::vector<std::uint64_t>& task_ends() const { return task_ends_; }
  void take_task_ends() { task_ends_.clear(); }
  // A quote waits for its partner: whether the "=" behind it end tasks is not known yet.
  bool quote_open() const { return open_quote_ != 0; }
  // Some "=" behind the open quote wait for it to be closed or not.
  bool holds_quoted_equals() const { return !quoted_equals_.empty(); }

  // No task ends before previous_end (cells that hold nothing but blanks were let go up to it):
  // the search goes on behind it.
  void search_behind(std::uint64_t previous_end);
  // Everything scanned is forgotten: the text is scanned again from position 1, and the search
  // goes on behind previous_end.
  void start_over(std::uint64_t previous_end);

 private:
  void mark(char cell, std::uint64_t position);
  void candidate(std::uint64_t position);

  std::uint64_t open_quote_ = 0;              // position of a quote waiting for its partner
  std::vector<std::uint64_t> quoted_equals_;  // "=" behind it: task ends if none comes
  std::vector<std::uint64_t> task_ends_;      // found and not yet taken
  std::uint64_t next_task_from_ = 1;          // the next task end lies here or later
};

}  // namespace weza::engine
