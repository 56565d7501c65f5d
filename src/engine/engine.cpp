// The engine's driver, bracket resolution, result finishing and error handler (see engine.hpp).
#include "engine/engine.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "core/cp437.hpp"
#include "engine/brackets.hpp"
#include "engine/evaluate.hpp"
#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine/read_number.hpp"
#include "engine/segments.hpp"
#include "engine/task_search.hpp"

namespace weza::engine {

using namespace weza::literals;

namespace {

Text cut_behind_first_equals(const Text& t) {
  const int eq = instr(t, '=');
  return eq == 0 ? t : left(t, eq);
}

// The segment that ends with the task's own "=" (the first "=" of the final task text) carries
// the store mark.
bool carries_store_mark(std::string_view task) {
  const std::size_t eq = task.find('=');
  if (eq == std::string_view::npos) return false;
  for (std::size_t p = eq; p-- > 0;) {
    const char c = task[p];
    if (is_operator_char(c)) return false;
    if (c == sym::kStore) return true;
  }
  return false;
}

}  // namespace

template <class T>
void Engine<T>::reset_for_new_sheet() {
  state_.reset_for_new_sheet();
}

template <class T>
void Engine<T>::reset_for_load() {
  state_.reset_for_load();
}

template <class T>
void Engine<T>::clear_results() {
  state_.begin_pass();
  state_.previous_task_end = 0;
}

template <class T>
Precision Engine<T>::precision() const {
  return sizeof(T) == sizeof(float) ? Precision::Single : Precision::Double;
}

template <class T>
Next Engine<T>::find_next_task(std::string_view calc_text, const CalcOptions& options,
                               CalcHost& host) {
  // The calculation text does not change while the pass runs, so one search (its quotes blanked
  // once) serves every task of this call.
  const TaskSearch search(calc_text);
  for (;;) {
    CalcState<T>& st = state_;
    if (st.previous_task_end == 0) {
      st.begin_pass();
      host.pass_started();
    }
    const std::optional<TaskPlace> task = search.next_task(st.previous_task_end);
    if (!task) {
      if (st.previous_task_end == 0) {
        host.message_box(" INFO   GLEICHHEITSZEICHEN  ",
                         {"Berechnung bitte mit = Zeichen beenden !!!",
                          "zB.      1 + 2 + 3 - 4 =", " ", "BITTE TASTE DRÜCKEN "_cp437});
        host.pass_found_no_task();
      }
      st.previous_task_end = 0;
      return Next::EndOfCalculation;
    }
    host.task_started(task->equals);
    T value = 0;
    work_.assign(search.task_text(*task));
    if (!resolve_work(options, host, value)) {
      st.previous_task_end = 0;
      return Next::MainLoop;
    }
    finish_task(task->equals, value, work_, options, host);
  }
}

template <class T>
bool Engine<T>::resolve(Text task, const CalcOptions& options, CalcHost& host, T& value,
                        Text& final_task) {
  work_ = std::move(task);
  if (!resolve_work(options, host, value)) return false;
  final_task = work_;
  return true;
}

template <class T>
bool Engine<T>::resolve_work(const CalcOptions& options, CalcHost& host, T& value) {
  printed_steps_ = 0;
  // The brackets are counted once: each step takes out one ")" and, where it found one, the "("
  // before it, and writes in a number text, which holds no bracket. The task text is cleaned
  // where the count saw a character that cleaning may change; after that only the number text
  // written in needs cleaning at the next step, the rest of the step text is clean already.
  BracketScan scan = count_brackets(work_);
  std::size_t unclean_from = 0;
  std::size_t unclean_count = scan.to_clean ? work_.size() : 0;
  for (;;) {
    if (scan.opening != scan.closing) {
      host.bell();
      host.message_box(" INFO  KLAMMER ",
                       bracket_message_lines(plain_number_text(static_cast<T>(scan.opening)),
                                             plain_number_text(static_cast<T>(scan.closing))));
      printed_steps_ = 0;
      return false;
    }
    if (scan.closing == 0) {
      value = evaluate<T>(work_, state_, host);
      if (options.rounding == Rounding::On) value = apply_rounding(value);
      return true;
    }
    clean_in_place(work_, unclean_from, unclean_count);  // the step text
    const BracketPieces pair = innermost_pieces(work_);
    // Without a "(" before the first ")", the step text's first character stood in for it.
    const bool opening_taken =
        pair.prefix.size() < work_.size() && work_[pair.prefix.size()] == '(';
    // The texts are put together in place: their buffers are kept from task to task.
    inner_.resize(pair.contents.size() + 1);
    if (!pair.contents.empty()) {
      std::memcpy(inner_.data(), pair.contents.data(), pair.contents.size());
    }
    inner_.back() = '=';
    T inner = evaluate<T>(inner_, state_, host);
    if (options.rounding == Rounding::On) inner = apply_rounding(inner);
    // The next task text: the inner value written in, its "-" as the mark.
    char number[kNumberTextRoom];
    const std::string_view written(number,
                                   static_cast<std::size_t>(write_number_text(inner, number)));
    const std::size_t at = pair.prefix.size();
    spare_.resize(at + written.size() + pair.suffix.size() + 1);
    char* const next = spare_.data();
    std::memcpy(next, pair.prefix.data(), at);
    std::memcpy(next + at, written.data(), written.size());
    const auto minus = written.find('-');
    if (minus != std::string_view::npos) next[at + minus] = sym::kMark;
    std::memcpy(next + at + written.size(), pair.suffix.data(), pair.suffix.size());
    spare_.back() = '=';
    work_.swap(spare_);  // spare_ holds the step text now
    const int before = scan.opening;
    scan.closing -= 1;
    if (opening_taken) scan.opening -= 1;
    unclean_from = at;
    unclean_count = written.size();
    if (options.wegdruck == StepPrinting::On) {
      host.print_line("");
      ++printed_steps_;
      if (printed_steps_ == 1) {
        host.print_line(spare_);
        host.print_line("");
      }
      if (before != 1) host.print_line(cut_behind_first_equals(work_));
    }
  }
}

template <class T>
void Engine<T>::finish_task(int equals_position, T value, const Text& final_task,
                            const CalcOptions& options, CalcHost& host) {
  CalcState<T>& st = state_;
  // The number text as the lists keep it (a plain "-"); shown with its first "-" as the mark and
  // the unit behind it.
  char number[kNumberTextRoom];
  const std::string_view list_text(number,
                                   static_cast<std::size_t>(write_number_text(value, number)));
  const std::string_view unit = options.unit;
  shown_.resize(1 + list_text.size() + unit.size());
  char* const shown_cells = shown_.data();
  shown_cells[0] = ' ';
  std::memcpy(shown_cells + 1, list_text.data(), list_text.size());
  const auto minus = list_text.find('-');
  if (minus != std::string_view::npos) shown_cells[1 + minus] = sym::kMark;
  if (!unit.empty()) std::memcpy(shown_cells + 1 + list_text.size(), unit.data(), unit.size());
  const TaskResult result{equals_position, shown_, list_text};

  const int slot = list_index(st.result_number, 1, CalcState<T>::kResultSlots);
  st.results[static_cast<std::size_t>(slot)].assign(list_text);
  st.result_number = slot == CalcState<T>::kResultSlots ? T(1) : static_cast<T>(slot + 1);

  if (carries_store_mark(final_task)) {
    const int m = list_index(st.memory_number, 1, CalcState<T>::kMemorySlots);
    // The plain "-" is kept, as in the results list, so that a stored negative result is recalled
    // as the negative number it is.
    st.memory[static_cast<std::size_t>(m)].assign(list_text);
    st.memory_number += 1;
  }

  host.show_result(result);

  if (options.wegdruck == StepPrinting::On) {
    Text line = cut_behind_first_equals(final_task);
    line += ' ';
    line += result.result_text();
    host.print_line(line);
    host.print_line("");
  }

  st.previous_task_end = task_end_of(equals_position);
  printed_steps_ = 0;
}

template <class T>
Next Engine<T>::handle_error(const Fault& fault, CalcHost& host) {
  const std::vector<Text> lines = {"  ", error_message(fault.number), "  "};
  error_counter_ += 1;
  host.bell();
  host.message_box("  FEHLFUNKTION  ", lines);
  state_.previous_task_end = 1;
  printed_steps_ = 0;
  return error_counter_ < 2 ? Next::FindNextTask : Next::MainLoop;
}

template <class T>
bool Engine<T>::accepts_number(std::string_view reply) const {
  return is_numeric_reply(reply);
}

template <class T>
void Engine<T>::set_placeholder(char which, std::string_view reply) {
  const T value = read_number<T>(reply);
  (which == '?' ? state_.placeholder_query : state_.placeholder_bang) = value;
}

template <class T>
Text Engine<T>::placeholder_text(char which) const {
  return plain_number_text(which == '?' ? state_.placeholder_query : state_.placeholder_bang);
}

template <class T>
Text Engine<T>::number_text(double value) const {
  // A double beyond the number type must not be converted (undefined); it is an overflow.
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max()))) {
    throw_fault(std::isnan(value) ? err::kIllegalFunctionCall : err::kOverflow);
  }
  return plain_number_text(static_cast<T>(value));
}

template class Engine<double>;
template class Engine<float>;

}  // namespace weza::engine
