// The calculation pass of wezcalc over a sheet that arrives row by row. The engine computes the
// tasks of a stretch of rows at a time; only the rows from the previous task's end on are held,
// and the rows before it, whose result text can no longer change, go to the output as soon as the
// tasks that write into them are computed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/engine.hpp"
#include "tools/wezcalc_input.hpp"
#include "tools/wezcalc_output.hpp"
#include "tools/wezcalc_strict.hpp"

namespace weza::wezcalc {

// Whole: every row is held until the pass is over, so that the pass can start again from the top
// after its first error as the program's error handler asks. Streaming: rows are let go and the
// output is held; after the first error the rows are read again from the top for the pass that
// starts there, over the result text and the task numbers read back from the held output, and that
// pass writes to the output of the start again (which then is the output).
enum class Keeping { Whole, Streaming };

struct WalkOutcome {
  bool failed = false;          // an error box or the bracket message
  bool started_again = false;   // the output is that of the start again (Streaming)
  std::uint64_t comma_row = 0;  // the first row with a comma that only the display holds
  std::vector<Message> messages;
};

// With Strictness::OrdinaryNumbers the pass ends at the first task that --strict refuses, as at
// the bracket message: the tasks before it are computed, it and the tasks behind it are not.
// The writer the pass writes to once it started again from the top (Streaming), made when it does.
using StartAgainWriter = std::function<Writer&()>;

template <class T>
WalkOutcome walk_sheet(engine::Engine<T>& engine, const engine::CalcOptions& options,
                       RowSource& rows, Writer& writer, Keeping keeping, Strictness strictness,
                       const StartAgainWriter& start_again = {});

extern template WalkOutcome walk_sheet<double>(engine::Engine<double>&, const engine::CalcOptions&,
                                               RowSource&, Writer&, Keeping, Strictness,
                                               const StartAgainWriter&);
extern template WalkOutcome walk_sheet<float>(engine::Engine<float>&, const engine::CalcOptions&,
                                              RowSource&, Writer&, Keeping, Strictness,
                                              const StartAgainWriter&);

}  // namespace weza::wezcalc
