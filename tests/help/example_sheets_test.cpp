// The example sheets: each computes without a message, shows the results its text is about, and
// the sheet file the build made from it loads back to the same sheet.
#include <gtest/gtest.h>

#include <map>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"
#include "engine/host.hpp"
#include "help_sources.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_format.hpp"

namespace weza::test {
namespace {

// Records the titles of the boxes, and writes the results into the sheet's result text.
class BoxRecorder final : public engine::CalcHost {
 public:
  explicit BoxRecorder(sheet::SheetTexts& sheet) : sheet_(sheet) {}
  std::vector<Text> boxes;  // titles
  void pass_started() override { sheet_.begin_results(); }
  void pass_found_no_task() override {}
  void task_started(int) override {}
  void show_result(const engine::TaskResult& r) override {
    sheet_.write_result(r.equals_position, r.result_text());
  }
  void message_box(std::string_view title, const std::vector<Text>&) override {
    boxes.emplace_back(title);
  }
  void bell() override {}
  void print_line(std::string_view) override {}

 private:
  sheet::SheetTexts& sheet_;
};

// The "=" of each task in the order the pass takes them: quoted text never holds one, and an
// "=" right behind a task's "=" belongs to that task.
std::vector<int> task_ends(const Text& calc) {
  Text search = calc;
  for (std::size_t from = 0;;) {
    const auto open = search.find('"', from);
    if (open == Text::npos) break;
    const auto close = search.find('"', open + 1);
    if (close == Text::npos) break;
    for (auto i = open; i <= close; ++i) search[i] = ' ';
    from = close + 1;
  }
  std::vector<int> ends;
  for (int at = instr(search, '='); at != 0; at = instr(search, '=', at + 2)) ends.push_back(at);
  return ends;
}

struct Computed {
  std::vector<Text> results;  // trimmed, in task order
  std::vector<Text> boxes;
  bool fault = false;
};

Computed compute_sheet(const std::string& name, engine::Precision precision, const char* bang = "1",
                       const char* query = "1") {
  const auto rows = cp437_rows(read_file(source_path("examples/" + name + ".txt")));
  sheet::SheetTexts sheet = lay_out(rows, 1);
  auto calc = engine::make_calculator(precision);
  calc->set_placeholder('!', bang);
  calc->set_placeholder('?', query);
  BoxRecorder host(sheet);
  Computed c;
  try {
    calc->find_next_task(sheet.calc(), engine::CalcOptions{}, host);
  } catch (const Fault& f) {
    c.fault = true;
    c.boxes.push_back("error " + std::to_string(f.number));
  }
  for (const auto& b : host.boxes) c.boxes.push_back(b);
  const Text result = sheet.result();
  for (const int eq : task_ends(sheet.calc())) {
    const int column = (eq - 1) % 80 + 1;
    c.results.push_back(trim(mid(result, eq + 2, 80 - column - 1)));
  }
  return c;
}

class ExampleSheet : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleSheet, ComputesWithoutAMessageInBothEditions) {
  for (const auto precision : {engine::Precision::Double, engine::Precision::Single}) {
    const Computed c = compute_sheet(GetParam(), precision);
    EXPECT_FALSE(c.fault);
    EXPECT_TRUE(c.boxes.empty()) << cp437::to_utf8(c.boxes.empty() ? Text() : c.boxes.front());
    ASSERT_FALSE(c.results.empty());
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      EXPECT_FALSE(c.results[i].empty()) << "task " << i + 1 << " got no result";
    }
  }
}

// A comma is a notice wherever it stands: wezcalc and a typing user see one, so the sheets that
// show how things work hold none, not even in a quoted comment.
TEST_P(ExampleSheet, HoldsNoCommaThatWouldBringANotice) {
  const auto rows = cp437_rows(read_file(source_path("examples/" + GetParam() + ".txt")));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].find(','), Text::npos) << "row " << r + 1 << ": " << cp437::to_utf8(rows[r]);
  }
}

TEST_P(ExampleSheet, BuiltFileLoadsAsTheSheetItWasMadeFrom) {
  bool ok = false;
  const std::string bytes = read_file(binary_path("data/examples/" + GetParam() + ".wez"), &ok);
  ASSERT_TRUE(ok) << "the build made no sheet file for " << GetParam();
  // The test every load asks first: the project's own sheets are sheet files.
  const auto items = sheet::sheet_file_items(bytes);
  ASSERT_TRUE(items) << GetParam() << " is no sheet file";
  const sheet::SheetPair loaded = sheet::plain_load_texts(*items);
  const auto rows = cp437_rows(read_file(source_path("examples/" + GetParam() + ".txt")));
  const sheet::SheetTexts typed = lay_out(rows, 1);
  EXPECT_EQ(trim_right(loaded.display), trim_right(typed.display()));
  EXPECT_EQ(trim_right(loaded.calc), trim_right(typed.calc()));
  EXPECT_EQ(len(loaded.calc), len(loaded.display));
  // Sheet line 0 lies under the header bar: the first line of the source is sheet line 1.
  EXPECT_EQ(trim(left(loaded.display, 80)), "");
  EXPECT_EQ(trim_right(mid(loaded.display, 81, 80)), trim_right(rows.at(0)));
}

INSTANTIATE_TEST_SUITE_P(AllExamples, ExampleSheet, ::testing::ValuesIn(example_names()),
                         [](const auto& info) { return info.param; });

using ExpectedResults = std::map<std::string, std::vector<std::string>>;

void expect_results(engine::Precision precision, const ExpectedResults& expected) {
  for (const auto& name : example_names()) {
    SCOPED_TRACE(name);
    const auto it = expected.find(name);
    ASSERT_NE(it, expected.end()) << "no expected results for this example sheet";
    const Computed c = compute_sheet(name, precision);
    std::vector<std::string> shown;
    for (const auto& r : c.results) shown.push_back(cp437::to_utf8(r));
    EXPECT_EQ(shown, it->second);
  }
}

// The results each sheet is written around; a word of its text that leaked into a task (a digit,
// a sign, an ß read as cosine) shows here as a wrong number.
TEST(ExampleSheets, ShowTheResultsTheirTextIsAbout) {
  const ExpectedResults expected = {
      {"einkauf",
       {"4.8", "3.2", "4.7", "3.5", "1.5", "17.7", "3.9", "1.45", "3.49", "8.84", "26.54",
        "23.46"}},
      {"kredit",
       {"12000", "4.5", "5", "14954.1832518375", "2954.183251837499", "590.8366503674998",
        "2733.499674053548", "13667.49837026774", "1667.49837026774", "14252.23566776249",
        "701.9475840750092"}},
      {"prozente", {"1", "1", ".01", "1.01", ".9797", "500", "95", "112", "84", "25", "25"}},
      {"winkel",
       {"3.141592979431152", ".5000000470311483", ".4999999059376989", "1.000000162920693",
        "57.29577357044914", "15.70796489715576", "19.6349561214447", "28.00830530526433",
        "1.670077383611608", "11.88321680071305"}},
  };
  expect_results(engine::Precision::Double, expected);
}

// The same sheets in the single edition: seven digits. A task that goes on from earlier results
// (@, 4ε) takes them at single precision, so the loan sheet's last saving differs from the double
// edition's in more than the rounding of the last digit.
TEST(ExampleSheets, ShowTheirResultsInTheSingleEdition) {
  const ExpectedResults expected = {
      {"einkauf",
       {"4.8", "3.2", "4.7", "3.5", "1.5", "17.7", "3.9", "1.45", "3.49", "8.84", "26.54",
        "23.46"}},
      {"kredit",
       {"12000", "4.5", "5", "14954.18", "2954.18", "590.836", "2733.499", "13667.5", "1667.5",
        "14252.24", "701.9395"}},
      {"prozente", {"1", "1", ".01", "1.01", ".9797", "500", "95", "112", "84", "25", "25"}},
      {"winkel",
       {"3.141593", ".5", ".4999996", "1", "57.29577", "15.70796", "19.63496", "28.00831",
        "1.670078", "11.88322"}},
  };
  expect_results(engine::Precision::Single, expected);
}

// The percentages sheet asks for a net price with F4 and a tax rate with F6.
TEST(ExampleSheets, PercentagesFollowThePlaceholders) {
  const Computed c = compute_sheet("prozente", engine::Precision::Double, "250", "19");
  ASSERT_GE(c.results.size(), 5u);
  EXPECT_EQ(c.results[0], "250");
  EXPECT_EQ(c.results[1], "19");
  EXPECT_EQ(c.results[2], "47.5");
  EXPECT_EQ(c.results[3], "297.5");
  EXPECT_EQ(c.results[4], "288.575");
}

}  // namespace
}  // namespace weza::test
