// Fuzzes the calculation engine on arbitrary sheet text, both editions. The first byte picks the
// edition and the options (rounding, WEGDRUCK, a unit); the rest is the sheet, written into the
// calculation and display texts as they stand. A pass runs the way the program's loop runs it: a
// numbered error goes to the error handler, which says where to go on. Every input must end in
// results or numbered errors; any other exception, a crash or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "core/fault.hpp"
#include "core/text.hpp"
#include "engine/calculator.hpp"
#include "engine/host.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_texts.hpp"

namespace {

using namespace weza;

// The boxes and the printer of a pass, counted and dropped; the results written into the sheet's
// result text as the program's hosts write them. Every result must be reported at an "=" of
// the calculation text, and at the task that was begun last.
class NullHost final : public engine::CalcHost {
 public:
  explicit NullHost(sheet::SheetTexts& sheet) : sheet_(sheet) {}
  void pass_started() override { sheet_.begin_results(); }
  void pass_found_no_task() override {}
  void task_started(int equals_position) override { started_ = equals_position; }
  void show_result(const engine::TaskResult& r) override {
    const int at = r.equals_position;
    if (at < 1 || at > len(sheet_.calc()) || sheet_.calc()[static_cast<std::size_t>(at - 1)] != '=')
      fail("result reported at no \"=\" of the calculation text");
    if (at != started_) fail("result reported for another task than the one begun");
    sheet_.write_result(at, r.result_text());
  }
  void message_box(std::string_view, const std::vector<Text>&) override { ++boxes; }
  void bell() override {}
  void print_line(std::string_view) override {}
  int boxes = 0;

  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "engine finding: %s\n", what);
    std::abort();
  }

 private:
  sheet::SheetTexts& sheet_;
  int started_ = 0;
};

bool known_error(int number) {
  switch (number) {
    case err::kIllegalFunctionCall:
    case err::kOverflow:
    case err::kOutOfMemory:
    case err::kIndexOutOfRange:
    case err::kDivisionByZero:
    case err::kOutOfTextSpace:
    case err::kTextTooLong:
    case err::kRootOfNothing:
      return true;
    default:
      return false;
  }
}

// The sheet: the text in both sheet texts, at least the 25 rows of a new sheet, whole rows.
sheet::SheetTexts sheet_of(std::string_view text) {
  sheet::SheetTexts sheet;
  const int rows = std::max(25, (len(text) + 79) / 80);
  Text calc = blanks(rows * 80);
  overwrite(calc, 1, text);
  sheet.assign(calc, calc);
  return sheet;
}

void run_pass(engine::Precision precision, std::uint8_t flags, std::string_view text) {
  auto calc = engine::make_calculator(precision);
  engine::CalcOptions options;
  options.rounding = (flags & 1) != 0 ? engine::Rounding::On : engine::Rounding::Off;
  options.wegdruck = ((flags >> 1) & 1) != 0 ? engine::StepPrinting::On : engine::StepPrinting::Off;
  if (flags & 4) options.unit = " DM";
  sheet::SheetTexts sheet = sheet_of(text);
  const sheet::SheetTexts before = sheet;
  NullHost host(sheet);
  Next next = Next::FindNextTask;
  // Each error moves the walk on or back to the editor; the handler goes back to the editor from
  // the second error on, so a pass ends after a bounded number of steps.
  for (int step = 0; next == Next::FindNextTask; ++step) {
    if (step > 4) NullHost::fail("the pass does not end");
    try {
      next = calc->find_next_task(sheet.calc(), options, host);
    } catch (const Fault& fault) {
      if (!known_error(fault.number)) {
        std::fprintf(stderr, "engine finding: error number %d\n", fault.number);
        std::abort();
      }
      next = calc->handle_error(fault, host);
    }
  }
  if (next != Next::EndOfCalculation && next != Next::MainLoop)
    NullHost::fail("the pass ends at an unexpected entry");
  if (sheet.calc() != before.calc() || sheet.display() != before.display())
    NullHost::fail("the pass changed the calculation or display text");
  if (len(sheet.result()) < len(sheet.display()))
    NullHost::fail("the result text is shorter than the display text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 8000) return -1;
  const std::uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    run_pass((flags & 8) ? weza::engine::Precision::Single : weza::engine::Precision::Double, flags,
             text);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "engine finding: exception %s\n", e.what());
    std::abort();
  }
  return 0;
}
