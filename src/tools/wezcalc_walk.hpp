// The calculation pass of wezcalc over a sheet that arrives row by row. The engine computes the
// tasks of a stretch of rows at a time; only the rows from the previous task's end on are held,
// and the rows before it, whose result text can no longer change, go to the output as soon as the
// tasks that write into them are computed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.hpp"
#include "tools/wezcalc_input.hpp"
#include "tools/wezcalc_output.hpp"
#include "tools/wezcalc_strict.hpp"

namespace weza::wezcalc {

// Whole: every row is held until the pass is over, so that the pass can start again from the top
// after its first error as the program's error handler asks. Streaming: rows are let go; the first
// error ends the walk, and the caller computes the sheet again whole.
enum class Keeping { Whole, Streaming };

struct WalkOutcome {
  bool failed = false;          // an error box or the bracket message
  bool needs_whole = false;     // streaming met the first error
  std::uint64_t comma_row = 0;  // the first row with a comma that only the display holds
  std::vector<Message> messages;
};

// With Strictness::OrdinaryNumbers the pass ends at the first task that --strict refuses, as at
// the bracket message: the tasks before it are computed, it and the tasks behind it are not.
template <class T>
WalkOutcome walk_sheet(engine::Engine<T>& engine, const engine::CalcOptions& options,
                       RowSource& rows, Writer& writer, Keeping keeping, Strictness strictness);

extern template WalkOutcome walk_sheet<double>(engine::Engine<double>&, const engine::CalcOptions&,
                                               RowSource&, Writer&, Keeping, Strictness);
extern template WalkOutcome walk_sheet<float>(engine::Engine<float>&, const engine::CalcOptions&,
                                              RowSource&, Writer&, Keeping, Strictness);

}  // namespace weza::wezcalc
