// The engine's case tables through the shipped programs (the written zero and the negative base;
// signs before symbols, chained powers, roots, compound interest and percent): given to wezcalc
// and typed into weza and wez on the headless front, with the placeholders set as the user sets
// them.
#include <gtest/gtest.h>

#include "engine/calculator.hpp"
#include "engine/signs_powers_percent_cases.hpp"
#include "engine/zero_sign_cases.hpp"
#include "tools/sheet_runs.hpp"

namespace weza::test {
namespace {

std::vector<std::string> sheet_lines(const TaskCase& c) {
  std::vector<std::string> lines = c.before;
  lines.push_back(c.task);
  return lines;
}

std::string last_line(const std::string& printed_text) {
  std::string text = printed_text;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const auto at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

std::string message_of(int error) {
  return cp437::to_utf8(engine::error_message(error));
}

bool is_single(const editor::Edition& edition) {
  return edition.precision == engine::Precision::Single;
}

void expect_through_wezcalc(const TaskCase& c, const editor::Edition& edition) {
  const TempDir dir;
  std::string text;
  for (const auto& l : sheet_lines(c)) text += l + "\n";
  dir.write("blatt.txt", text);
  std::string args = is_single(edition) ? "--single " : "";
  if (c.bang) args += "--set '!=" + std::string(c.bang) + "' ";
  if (c.query) args += "--set '?=" + std::string(c.query) + "' ";
  const WezcalcOutcome o = run_wezcalc(args + "--text " + dir.file("blatt.txt"));
  const char* expected = expected_in(c, is_single(edition));
  const int error = expected_error(expected);
  if (error != 0) {
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("FEHLFUNKTION " + std::to_string(error) + ": " + message_of(error)),
              std::string::npos)
        << o.err;
    EXPECT_EQ(last_line(o.out), c.task);
    return;
  }
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(last_line(o.out), result_line(c, expected));
}

// F4 (or F6), the value, Enter; the placeholder box and then, on the empty sheet, the notice that
// the sheet holds no "=" take one key each.
void set_placeholder(Scenario& s, int function_key, const char* value) {
  s.key(key::F(function_key)).type(value).key(key::Enter).key(key::Enter).key(key::Enter);
}

void expect_through_the_program(const TaskCase& c, const editor::Edition& edition) {
  Scenario s(edition);
  if (c.bang) set_placeholder(s, 4, c.bang);
  if (c.query) set_placeholder(s, 6, c.query);
  s.run();
  // The values as the placeholder box shows them (the table's values are whole numbers).
  const auto shown = [](const char* typed) {
    return typed[0] == '-' ? std::string(typed) : " " + std::string(typed);
  };
  if (c.bang) {
    EXPECT_EQ(cp437::to_utf8(s.program.calc->placeholder_text('!')), shown(c.bang));
  }
  if (c.query) {
    EXPECT_EQ(cp437::to_utf8(s.program.calc->placeholder_text('?')), shown(c.query));
  }
  type_lines(s, sheet_lines(c));
  s.key(key::F(1)).run();
  const char* expected = expected_in(c, is_single(edition));
  const int error = expected_error(expected);
  if (error != 0) {
    // The error box waits for its key.
    EXPECT_NE(s.screen().find(message_of(error)), std::string::npos) << s.screen();
    EXPECT_EQ(last_line(printed(s.program.ed.sheet.result())), c.task);
    return;
  }
  EXPECT_EQ(last_line(printed(s.program.ed.sheet.result())), result_line(c, expected));
}

class CaseTablePrograms : public ::testing::TestWithParam<TaskCase> {};

TEST_P(CaseTablePrograms, Wezcalc) {
  expect_through_wezcalc(GetParam(), editor::kWeza);
}

TEST_P(CaseTablePrograms, WezcalcSingle) {
  expect_through_wezcalc(GetParam(), editor::kWez);
}

TEST_P(CaseTablePrograms, Weza) {
  expect_through_the_program(GetParam(), editor::kWeza);
}

TEST_P(CaseTablePrograms, Wez) {
  expect_through_the_program(GetParam(), editor::kWez);
}

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Cases, CaseTablePrograms, ::testing::ValuesIn(zero_sign_cases()),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(Measured, CaseTablePrograms,
                         ::testing::ValuesIn(measured_arithmetic_cases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(SignedSymbols, CaseTablePrograms,
                         ::testing::ValuesIn(signed_symbol_cases()), kCaseName);

}  // namespace
}  // namespace weza::test
