// The task search on a whole text and piece by piece (see task_search.hpp).
#include "engine/task_search.hpp"

#include <algorithm>

#include "engine/cell_blocks.hpp"

namespace weza::engine {

namespace {

// Both quotes of a pair and what lies between become blanks. The text itself where it holds no
// pair of quotes (most sheets: no copy of a long sheet is made), else the copy with the pairs
// blanked.
std::string_view blank_quotes(std::string_view text, Text& copy) {
  auto open = text.find('"');
  if (open == Text::npos || text.find('"', open + 1) == Text::npos) return text;
  copy = text;
  while (open != Text::npos) {
    const auto close = copy.find('"', open + 1);
    if (close == Text::npos) break;
    std::fill(copy.begin() + static_cast<std::ptrdiff_t>(open),
              copy.begin() + static_cast<std::ptrdiff_t>(close) + 1, ' ');
    open = copy.find('"', close + 1);
  }
  return copy;
}

}  // namespace

TaskSearch::TaskSearch(std::string_view calc_text) : search_(blank_quotes(calc_text, blanked_)) {}

inline void TaskEndScanner::mark(char cell, std::uint64_t position) {
  if (cell == '"') {
    if (open_quote_ != 0) {
      open_quote_ = 0;
      quoted_equals_.clear();
    } else {
      open_quote_ = position;
    }
  } else if (open_quote_ != 0) {
    // The "=" up to the closing quote are blanked if it comes, task ends if it never does.
    quoted_equals_.push_back(position);
  } else {
    candidate(position);
  }
}

inline void TaskEndScanner::candidate(std::uint64_t position) {
  if (position < next_task_from_) return;
  task_ends_.push_back(position);
  next_task_from_ = task_end_of(position) + 1;
}

void TaskEndScanner::scan(const char* cells, std::uint64_t from, std::size_t count) {
  // Only quotes and "=" matter; most rows hold one "=" near their end and no quote.
  const auto found = [&](std::size_t i) { mark(cells[i], from + i); };
  if (count == cells::kRowCells) {
    cells::each_quote_or_equals_in_row(cells, found);
  } else {
    cells::each_quote_or_equals(cells, count, found);
  }
}

void TaskEndScanner::end_of_text() {
  if (open_quote_ == 0) return;
  open_quote_ = 0;
  for (const std::uint64_t p : quoted_equals_) candidate(p);
  quoted_equals_.clear();
}

void TaskEndScanner::search_behind(std::uint64_t previous_end) {
  next_task_from_ = std::max(next_task_from_, previous_end + 1);
}

void TaskEndScanner::start_over(std::uint64_t previous_end) {
  open_quote_ = 0;
  quoted_equals_.clear();
  task_ends_.clear();
  next_task_from_ = previous_end + 1;
}

}  // namespace weza::engine
