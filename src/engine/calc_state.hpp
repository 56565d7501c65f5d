// The calculation state shared by the driver, the evaluation and the error handler: where the
// pass stands, the results, memory and sum lists with their counters, and the placeholders.
#pragma once

#include <array>

#include "core/text.hpp"

namespace weza::engine {

template <class T>
struct CalcState {
  static constexpr int kResultSlots =
      100;                                 // results list 1..100; the next result after 100 takes 1
  static constexpr int kMemorySlots = 10;  // memory list 1..10
  static constexpr int kSumSlots = 21;     // sum list 0..20

  int previous_task_end = 0;                     // 0: no pass running
  std::array<Text, kResultSlots + 1> results{};  // index 0 unused
  T result_number = 1;
  std::array<Text, kMemorySlots + 1> memory{};  // index 0 unused by a pass
  T memory_number = 1;
  std::array<T, kSumSlots> sums{};
  float sum_number = 0;
  int sum_started = 0;
  int sum_start = 0;
  T placeholder_bang = 1;
  T placeholder_query = 1;

  // What every pass start (and "empty the results memory") resets.
  void begin_pass() {
    sums.fill(T(0));
    sum_started = 0;
    result_number = 1;
    sum_number = 0;
    memory_number = 1;
    memory.fill(Text());
    results.fill(Text());
  }

  // New sheet: the pass state as the table of a new sheet gives it (memory number 0 until the
  // first pass sets it to 1).
  void reset_for_new_sheet() {
    reset_for_load();
    placeholder_bang = 1;
    placeholder_query = 1;
  }

  void reset_for_load() {
    begin_pass();
    memory_number = 0;
    previous_task_end = 0;
  }
};

}  // namespace weza::engine
