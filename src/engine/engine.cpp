// The engine's driver, bracket resolution, result finishing and error handler (see engine.hpp).
#include "engine/engine.hpp"

#include <cmath>
#include <limits>

#include "core/cp437.hpp"
#include "engine/brackets.hpp"
#include "engine/evaluate.hpp"
#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine/read_number.hpp"
#include "engine/segments.hpp"

namespace weza::engine {

using namespace weza::literals;

namespace {

// Quoted stretches never hold a task end: both quotes and what lies between become blanks. A
// lone quote without partner blanks nothing.
Text blank_quotes(Text text) {
  std::size_t from = 0;
  for (;;) {
    const auto open = text.find('"', from);
    if (open == Text::npos) break;
    const auto close = text.find('"', open + 1);
    if (close == Text::npos) break;
    for (std::size_t i = open; i <= close; ++i) text[i] = ' ';
    from = close + 1;
  }
  return text;
}

Text cut_behind_first_equals(const Text& t) {
  const int eq = instr(t, '=');
  return eq == 0 ? t : left(t, eq);
}

// The segment that ends with the task's own "=" (the first "=" of the final task text) carries
// the store mark.
bool carries_store_mark(const Text& task) {
  const int eq = instr(task, '=');
  if (eq == 0) return false;
  for (int p = eq - 1; p >= 1; --p) {
    const char c = static_cast<char>(char_at(task, p));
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
Next Engine<T>::find_next_task(SheetTexts& sheet, int top_line, const CalcOptions& options,
                               CalcHost& host) {
  // The calculation text does not change while the pass runs, so the search text with its quotes
  // blanked is made once here and serves every task of this call.
  const Text search = blank_quotes(sheet.calc);
  for (;;) {
    CalcState<T>& st = state_;
    if (st.previous_task_end == 0) {
      sheet.result = sheet.display;
      st.begin_pass();
      host.cursor_home();
    }
    const int eq = instr(search, '=', st.previous_task_end + 1);
    if (eq == 0) {
      if (st.previous_task_end == 0) {
        host.message_box(" INFO   GLEICHHEITSZEICHEN  ",
                         {"Berechnung bitte mit = Zeichen beenden !!!",
                          "zB.      1 + 2 + 3 - 4 =", " ", "BITTE TASTE DRÜCKEN "_cp437});
        host.cursor_home();
      }
      st.previous_task_end = 0;
      return Next::EndOfCalculation;
    }
    int start = st.previous_task_end + 1;
    while (start < eq && search[static_cast<std::size_t>(start - 1)] == ' ') ++start;
    st.equals_position = eq;
    T value = 0;
    work_.assign(std::string_view(search).substr(static_cast<std::size_t>(start - 1),
                                                 static_cast<std::size_t>(eq - start + 3)));
    if (!resolve_work(options, host, value)) {
      st.previous_task_end = 0;
      return Next::MainLoop;
    }
    finish_task(value, work_, sheet, top_line, options, host);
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
  for (;;) {
    const BracketScan scan = count_brackets(work_);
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
      if (options.rounding == 1) value = apply_rounding(value);
      return true;
    }
    clean_in_place(work_);  // the step text
    const BracketPieces pair = innermost_pieces(work_);
    inner_.assign(pair.contents);
    inner_ += '=';
    T inner = evaluate<T>(inner_, state_, host);
    if (options.rounding == 1) inner = apply_rounding(inner);
    // The next task text: the inner value written in, its "-" as the mark.
    char number[kNumberTextRoom];
    const std::string_view written(number,
                                   static_cast<std::size_t>(write_number_text(inner, number)));
    spare_.assign(pair.prefix);
    const std::size_t at = spare_.size();
    spare_ += written;
    const auto minus = written.find('-');
    if (minus != std::string_view::npos) spare_[at + minus] = sym::kMark;
    spare_ += pair.suffix;
    spare_ += '=';
    work_.swap(spare_);  // spare_ holds the step text now
    if (options.wegdruck == 1) {
      host.print_line("");
      ++printed_steps_;
      if (printed_steps_ == 1) {
        host.print_line(spare_);
        host.print_line("");
      }
      if (scan.opening != 1) host.print_line(cut_behind_first_equals(work_));
    }
  }
}

template <class T>
void Engine<T>::finish_task(T value, const Text& final_task, SheetTexts& sheet, int top_line,
                            const CalcOptions& options, CalcHost& host) {
  CalcState<T>& st = state_;
  // The number text as the lists keep it (a plain "-"); shown and in the result text with its
  // first "-" as the mark and the unit behind it.
  char number[kNumberTextRoom];
  const std::string_view list_text(number,
                                   static_cast<std::size_t>(write_number_text(value, number)));
  shown_.assign(1, ' ');
  shown_ += list_text;
  const auto minus = list_text.find('-');
  if (minus != std::string_view::npos) shown_[1 + minus] = sym::kMark;
  shown_ += options.unit;
  const std::string_view shown = shown_;
  const std::string_view result_text = shown.substr(1);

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

  const int eq = st.equals_position;
  if (eq <= 79) {
    host.show_result({Row{1}, Col{eq + 1}}, shown, true);
  } else {
    const int line = eq / 80;
    const int c = eq - 80 * line;
    const int row = line - top_line + 2;
    if (row >= 2 && row <= 24 && c <= 78) host.show_result({Row{row}, Col{c + 2}}, shown, false);
  }

  if (options.wegdruck == 1) {
    Text line = cut_behind_first_equals(final_task);
    line += ' ';
    line += result_text;
    host.print_line(line);
    host.print_line("");
  }

  st.previous_task_end = eq + 1;
  if (len(sheet.result) < eq + 2) sheet.result.resize(static_cast<std::size_t>(eq + 2), ' ');
  overwrite(sheet.result, eq + 2, blanks(9));
  overwrite(sheet.result, eq + 2, result_text);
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
    raise(std::isnan(value) ? err::kIllegalFunctionCall : err::kOverflow);
  }
  return plain_number_text(static_cast<T>(value));
}

template class Engine<double>;
template class Engine<float>;

}  // namespace weza::engine
