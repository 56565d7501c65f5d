// What the engine reports to its surroundings while a pass runs, and what it asks of them. The
// engine knows no screen and no result text: it says where a pass begins, which task it computes
// and each result with the place of its "=" in the calculation text, and the host puts them where
// it keeps them. The editor shows them on its screen and writes its result text; wezcalc writes
// the result text of the rows it holds. Message boxes, the bell and the printer go through here
// too.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.hpp"

namespace weza::engine {

// A computed task as the engine reports it; its texts are the engine's and last as long as the
// call that reports them.
struct TaskResult {
  int equals_position;      // the task's "=" in the calculation text, counted from 1
  std::string_view shown;   // from the cell behind the "=" on: a blank, the number text with its
                            // first "-" as the mark, the unit
  std::string_view number;  // the number text as the results list keeps it, with a plain "-"

  // What the result text holds from two cells behind the "=" on: shown without its blank.
  std::string_view result_text() const { return shown.substr(1); }
};

class CalcHost {
 public:
  virtual ~CalcHost() = default;
  // A pass begins (the previous task end was 0): no result of it is shown yet. The editor starts
  // its result text again as the display text and puts the cursor on row 2, column 1.
  virtual void pass_started() = 0;
  // The pass found no "=" at all, and its notice box has been shown (the editor puts the cursor
  // on row 2, column 1 again).
  virtual void pass_found_no_task() = 0;
  // The engine begins the task whose "=" lies at equals_position of the calculation text: the
  // message boxes up to the next task, and the error box of a numbered error it raises, are this
  // task's.
  virtual void task_started(int equals_position) = 0;
  // A task is computed: its result, to be shown behind its "=" and written into the result text
  // (sheet/result_text.hpp places it there).
  virtual void show_result(const TaskResult& result) = 0;
  // The library's message box; returns after a key.
  virtual void message_box(std::string_view title, const std::vector<Text>& lines) = 0;
  virtual void bell() = 0;
  // One line to the printer device (raises the printer errors).
  virtual void print_line(std::string_view line) = 0;
};

}  // namespace weza::engine
