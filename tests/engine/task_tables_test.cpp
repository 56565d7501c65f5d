// The case tables through a whole pass of the engine, in both editions: the written zero and the
// negative base; signs before symbols, chained powers, roots, compound interest and percent. The
// sheet lines before the task give the previous and stored results, the placeholders are set as
// F4 and F6 set them.
#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "signs_powers_percent_cases.hpp"
#include "zero_sign_cases.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

template <class T>
void expect_case(const TaskCase& c) {
  const bool single = sizeof(T) == sizeof(float);
  const char* expected = expected_in(c, single);
  std::vector<std::string> lines = c.before;
  lines.push_back(c.task);
  SheetRun<T> run(lines);
  if (c.bang) run.engine.set_placeholder('!', cp(c.bang));
  if (c.query) run.engine.set_placeholder('?', cp(c.query));
  run.pass();
  const int error = expected_error(expected);
  if (error != 0) {
    ASSERT_FALSE(run.faults.empty()) << "no error";
    EXPECT_EQ(run.faults.front(), error);
    // Only the task under test fails; the lines before it were computed.
    EXPECT_EQ(run.results().size(), c.before.size() * run.faults.size());
    return;
  }
  EXPECT_TRUE(run.faults.empty()) << "error " << run.faults.front();
  ASSERT_EQ(run.results().size(), lines.size());
  EXPECT_EQ(run.results().back(), expected);
}

class CaseTable : public ::testing::TestWithParam<TaskCase> {};

TEST_P(CaseTable, DoubleEdition) {
  expect_case<double>(GetParam());
}

TEST_P(CaseTable, SingleEdition) {
  expect_case<float>(GetParam());
}

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Engine, CaseTable, ::testing::ValuesIn(zero_sign_cases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(Measured, CaseTable, ::testing::ValuesIn(measured_arithmetic_cases()),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(SignedSymbols, CaseTable, ::testing::ValuesIn(signed_symbol_cases()),
                         kCaseName);

}  // namespace
}  // namespace weza::test
