// Cost of a calculation pass per task as the sheet grows (it should stay flat: the walk grows
// with the sheet, not with sheet × tasks), for both editions; and the number text and number
// reading on their own.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/calculator.hpp"
#include "engine/number_text.hpp"
#include "engine/read_number.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_texts.hpp"

namespace {

using namespace weza;

// The results are written into the sheet's result text, as the program's hosts write them.
class ResultTextHost final : public engine::CalcHost {
 public:
  explicit ResultTextHost(sheet::SheetTexts& sheet) : sheet_(sheet) {}
  void pass_started() override { sheet_.begin_results(); }
  void pass_found_no_task() override {}
  void task_started(int) override {}
  void show_result(const engine::TaskResult& r) override {
    sheet_.write_result(r.equals_position, r.result_text());
  }
  void message_box(std::string_view, const std::vector<Text>&) override {}
  void bell() override {}
  void print_line(std::string_view) override {}

 private:
  sheet::SheetTexts& sheet_;
};

// Every sheet line holds two tasks with brackets, a percent and free text.
sheet::SheetTexts sheet_of(int lines) {
  sheet::SheetTexts sheet;
  Text calc = blanks(80 * (lines + 1));
  for (int l = 1; l <= lines; ++l) {
    const std::string a =
        "Posten " + std::to_string(l) + ": (12.5*3+" + std::to_string(l) + ")/2 =";
    const std::string b = "8 + 10.1\xAC - 3*-2 =";
    overwrite(calc, l * 80 + 1, a);
    overwrite(calc, l * 80 + 45, b);
  }
  sheet.assign(calc, calc);
  return sheet;
}

void pass(benchmark::State& state, engine::Precision precision) {
  const int lines = static_cast<int>(state.range(0));
  sheet::SheetTexts sheet = sheet_of(lines);
  auto calc = engine::make_calculator(precision);
  ResultTextHost host(sheet);
  engine::CalcOptions options;
  for (auto _ : state) {
    calc->set_previous_task_end(0);
    benchmark::DoNotOptimize(calc->find_next_task(sheet.calc(), options, host));
  }
  // Time per task: two tasks a line.
  state.counters["per_task"] = benchmark::Counter(
      static_cast<double>(2 * lines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PassDouble(benchmark::State& state) {
  pass(state, engine::Precision::Double);
}
void BM_PassSingle(benchmark::State& state) {
  pass(state, engine::Precision::Single);
}
BENCHMARK(BM_PassDouble)->Arg(25)->Arg(100)->Arg(400)->Arg(1600);
BENCHMARK(BM_PassSingle)->Arg(25)->Arg(100)->Arg(400)->Arg(1600);

void BM_NumberTextDouble(benchmark::State& state) {
  double v = 1.0 / 3.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::plain_number_text(v));
    v = v > 1e300 ? 1.0 / 3.0 : v * 1.0000001;
  }
}
BENCHMARK(BM_NumberTextDouble);

void BM_NumberTextSingle(benchmark::State& state) {
  float v = 1.0f / 3.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::plain_number_text(v));
    v = v > 1e30f ? 1.0f / 3.0f : v * 1.0001f;
  }
}
BENCHMARK(BM_NumberTextSingle);

void BM_ReadNumber(benchmark::State& state) {
  const std::string text = "  12 345.678D-3 *";
  for (auto _ : state) benchmark::DoNotOptimize(engine::read_number<double>(text));
}
BENCHMARK(BM_ReadNumber);

}  // namespace
