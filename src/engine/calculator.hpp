// The calculation engine behind a small non-template interface, so that the editor, the file
// commands and wezcalc stay edition-free. make_calculator picks the number type.
#pragma once

#include <memory>
#include <string_view>

#include "core/fault.hpp"
#include "core/next.hpp"
#include "core/text.hpp"
#include "engine/calc_options.hpp"
#include "engine/host.hpp"

namespace weza::engine {

enum class Precision { Double, Single };

class Calculator {
 public:
  virtual ~Calculator() = default;

  // State that a new sheet resets: lists emptied, counters back, placeholders 1, previous task
  // end 0.
  virtual void reset_for_new_sheet() = 0;
  // The reset before an F3 load: as a new sheet, but the placeholder values stay.
  virtual void reset_for_load() = 0;
  // "Empty the results memory" before a recalculation (save, load, help): lists and counters as at
  // a pass start, previous task end 0.
  virtual void clear_results() = 0;

  virtual int previous_task_end() const = 0;
  virtual void set_previous_task_end(int pos) = 0;

  // The calculation walk over the calculation text, which it only reads: with previous task end
  // 0 it begins a pass (lists reset, host.pass_started()). Computes task after task behind the
  // previous task end and reports each result to the host; returns where the editor goes on
  // when the pass is over (end of calculation; main loop after the bracket message). A numbered
  // error leaves as Fault; hand it to handle_error.
  virtual Next find_next_task(std::string_view calc_text, const CalcOptions& options,
                              CalcHost& host) = 0;

  // The program's error handler: message box "  FEHLFUNKTION  " with the German text, bell,
  // error counter; returns FindNextTask for the first error since start, MainLoop after that.
  // Sets the previous task end to 1.
  virtual Next handle_error(const Fault& fault, CalcHost& host) = 0;
  virtual int error_count() const = 0;

  // Placeholders "!" and "?".
  virtual bool accepts_number(std::string_view reply) const = 0;         // numeric input check
  virtual void set_placeholder(char which, std::string_view reply) = 0;  // raises 6 on overflow
  virtual Text placeholder_text(char which) const = 0;                   // number text, plain "-"

  // Number text of the edition with its sign position (" 8", "-5", " 1D+20"), plain "-".
  virtual Text number_text(double value) const = 0;
  virtual Precision precision() const = 0;
};

std::unique_ptr<Calculator> make_calculator(Precision precision);

// The German message of an error number, as the error box shows it.
Text error_message(int number);

}  // namespace weza::engine
