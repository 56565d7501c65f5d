// wezcalc --strict: a task is computed only when the sheet reads each of its numbers as ordinary
// notation writes it. The sheet's free-text rules read some numbers otherwise (a comma is no
// decimal sign, an exponent letter is a letter, digits join across blanks, words and row ends,
// and a bracket's value joins the digits beside it; a second point, a print mark or another
// character without a function ends a number and drops the digits behind it). Such a task is
// refused with a short reason; the reading itself is the sheet's, with or without --strict.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weza::wezcalc {

enum class Strictness { SheetReading, OrdinaryNumbers };

// A task --strict refuses: its "=" in the cells given (counted from 1, as the engine counts), and
// why, in German, with the number quoted as the display shows it (UTF-8).
struct Refusal {
  int equals_position;
  std::string reason;
};

// The first task that --strict refuses among those the engine computes in the cells given: calc
// and display hold the same cells of the two texts, the tasks are found behind previous_task_end
// as the engine finds them, first_column is the sheet column (1..80) of the first cell.
std::optional<Refusal> first_refused_task(std::string_view calc, std::string_view display,
                                          int previous_task_end, int first_column);

}  // namespace weza::wezcalc
