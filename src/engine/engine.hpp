// The calculation engine on its number type: the driver's walk over the calculation text, the
// bracket resolution of each task, the finishing of a result (number text, unit, lists, the
// report to the host) and the program's error handler. weza is Engine<double>, wez Engine<float>.
#pragma once

#include "engine/calc_state.hpp"
#include "engine/calculator.hpp"

namespace weza::engine {

template <class T>
class Engine final : public Calculator {
 public:
  void reset_for_new_sheet() override;
  void reset_for_load() override;
  void clear_results() override;
  int previous_task_end() const override { return state_.previous_task_end; }
  void set_previous_task_end(int pos) override { state_.previous_task_end = pos; }
  Next find_next_task(std::string_view calc_text, const CalcOptions& options,
                      CalcHost& host) override;
  Next handle_error(const Fault& fault, CalcHost& host) override;
  int error_count() const override { return static_cast<int>(error_counter_); }
  bool accepts_number(std::string_view reply) const override;
  void set_placeholder(char which, std::string_view reply) override;
  Text placeholder_text(char which) const override;
  Text number_text(double value) const override;
  Precision precision() const override;

  // One task text through the bracket resolution to its value, without finishing it; false in
  // place of a value means the bracket message was shown. Used by the walk and by the tests.
  bool resolve(Text task, const CalcOptions& options, CalcHost& host, T& value, Text& final_task);

  CalcState<T>& state() { return state_; }
  const CalcState<T>& state() const { return state_; }

 private:
  // resolve on the task text in work_, which ends as the final task text.
  bool resolve_work(const CalcOptions& options, CalcHost& host, T& value);
  void finish_task(int equals_position, T value, const Text& final_task, const CalcOptions& options,
                   CalcHost& host);

  CalcState<T> state_;
  float error_counter_ = 0;  // errors since start-up; never reset
  int printed_steps_ = 0;    // WEGDRUCK steps printed for the task being computed
  // Texts of the task being computed, kept from task to task so that they allocate only while
  // they still grow: the task (step by step), the step before, a bracket's contents with its
  // "=", the result as shown (a blank, the marked number text, the unit).
  Text work_, spare_, inner_, shown_;
};

extern template class Engine<double>;
extern template class Engine<float>;

}  // namespace weza::engine
