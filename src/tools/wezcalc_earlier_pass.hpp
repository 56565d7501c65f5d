// What the pass before the first error left on the sheet, for the pass that starts again from the
// top after it (as the program's error handler does). That pass overwrites only the results it
// computes again: every other cell shows what the first pass left, and a task the second pass
// does not reach keeps its first result. Both are read back from the output the first pass held
// (its result rows, or its task records), so that the sheet is walked once more, not twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "tools/wezcalc_output.hpp"

namespace weza::wezcalc {

class EarlierPass {
 public:
  // held: the first pass's output, its rows before written_rows in it and nothing appended to it
  // any more; tail: the cells of its result text from row written_rows on (less than a row:
  // results of the last row that ran past the held rows).
  EarlierPass(OutputSink& held, Format format, std::uint64_t written_rows, Text tail);

  // The cells of a row's result text as the first pass left them, for the rows in order, into
  // cells (80); false for a row the first pass did not read (its display cells stand) and for a
  // row asked again.
  bool result_row(std::uint64_t row, char* cells);
  // The cells of the first pass's result text past the sheet's end (sheet_end: the absolute
  // position of its last cell), which results of its last row reached: appended to result.
  void append_cells_past(std::uint64_t sheet_end, Text& result);
  // The number of the next task in order, as the first pass computed it ("-1.5e+20"); nothing
  // once past the tasks it computed.
  std::optional<std::string> next_number();

 private:
  std::optional<std::string_view> next_line();

  OutputSink& held_;
  Format format_;
  std::uint64_t written_rows_;
  Text tail_;
  std::uint64_t next_row_ = 1;  // row 0 is never written and holds no result
  bool json_opened_ = false;    // the json document's opening line was read
  std::string_view piece_;      // what read_back gave and next_line did not take yet
  std::string line_;
};

}  // namespace weza::wezcalc
