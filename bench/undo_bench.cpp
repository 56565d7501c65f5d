// Cost of the undo history on the 40 000-task sheet: recording 1 000 steps (a typed character, a
// row inserted, a row deleted, in turn, at places spread over the sheet), undoing and redoing
// them, and the text the history holds for them, beside the sheet's own size. A step holds its
// changed cells, so the bytes per step stay far below a copy of the sheet.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/undo_history.hpp"

namespace {

using namespace weza;

constexpr int kTasks = 40000;
constexpr int kSteps = 1000;

struct BigSheet {
  BigSheet() {
    Text calc = blanks(80 * (kTasks + 1));
    for (int l = 1; l <= kTasks; ++l)
      overwrite(calc, l * 80 + 1,
                "Posten " + std::to_string(l) + ": (12.5*3+" + std::to_string(l) + ")/2 =");
    ed.sheet.assign(calc, calc);
  }
  session::EditorState ed;
  editor::UndoHistory history{ed};
};

// One step of the three kinds, at a line spread over the sheet by a prime stride.
void one_step(BigSheet& b, int i) {
  b.history.key_came(editor::KeyKind::Other, i);
  const int line = 1 + (i * 7919) % kTasks;
  const int p = line * 80 + 5;
  switch (i % 3) {
    case 0:
      b.ed.sheet.type(p, "7");
      break;
    case 1:
      b.ed.sheet.replace(p - 4, 0, blanks(80), blanks(80));
      break;
    default:
      b.ed.sheet.replace(p - 4, 80, {}, {});
      b.ed.sheet.append_blanks(80);
      break;
  }
}

void record_steps(BigSheet& b) {
  for (int i = 0; i < kSteps; ++i) one_step(b, i);
  b.history.key_came(editor::KeyKind::Other, 0);  // closes the last step
}

void UndoRecord1000Steps(benchmark::State& state) {
  BigSheet b;
  for (auto _ : state) record_steps(b);
  state.counters["held_bytes"] = static_cast<double>(b.history.held_bytes());
  state.counters["bytes_per_step"] =
      static_cast<double>(b.history.held_bytes()) / static_cast<double>(b.history.undo_steps());
  state.counters["sheet_bytes"] = 2.0 * b.ed.sheet.size();
}
BENCHMARK(UndoRecord1000Steps)->Unit(benchmark::kMillisecond);

// 1 000 undos and then 1 000 redos, the history full of the steps above.
void UndoAndRedo1000Steps(benchmark::State& state) {
  BigSheet b;
  record_steps(b);
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) benchmark::DoNotOptimize(b.history.undo());
    for (int i = 0; i < kSteps; ++i) benchmark::DoNotOptimize(b.history.redo());
  }
  state.counters["held_bytes"] = static_cast<double>(b.history.held_bytes());
  state.counters["steps"] = static_cast<double>(b.history.undo_steps());
}
BENCHMARK(UndoAndRedo1000Steps)->Unit(benchmark::kMillisecond);

// The typed character alone: the common step, which moves no cells.
void UndoTypedStep(benchmark::State& state) {
  BigSheet b;
  int i = 0;
  for (auto _ : state) {
    b.history.key_came(editor::KeyKind::Other, i);
    b.ed.sheet.type((1 + (i * 7919) % kTasks) * 80 + 5, "7");
    b.history.key_came(editor::KeyKind::Other, i);
    benchmark::DoNotOptimize(b.history.undo());
    ++i;
  }
}
BENCHMARK(UndoTypedStep);

}  // namespace
