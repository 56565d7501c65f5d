// Every worked example of the help texts is computed by the engine and must show what the text
// says; the marker rules themselves are checked on small texts first.
#include "worked_examples.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/cp437.hpp"
#include "engine/host.hpp"
#include "help_sources.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

// Row texts go in as UTF-8 and come out in code page 437, because find_examples looks for the
// one-byte marks 0xAF and 0xAE, which the UTF-8 forms of » and « do not contain. The n-th string
// becomes row n of the examples found.
std::vector<Text> rows_of(std::initializer_list<const char*> utf8) {
  std::vector<Text> rows;
  for (const char* r : utf8) rows.push_back(to_cp437(r));
  return rows;
}

// What the example check below decides for one outcome.
bool shows_expected(const Example& e, const Outcome& o) {
  // A box message rules out a result, and it must equal one whole trimmed line of the box; a part
  // of a line is not enough.
  if (e.in_box) {
    return o.reached && !o.result &&
           std::find(o.message_lines.begin(), o.message_lines.end(), e.expected) !=
               o.message_lines.end();
  }
  // A result or a failure would have set reached, so an example that promises nothing passes only
  // when the pass never came to it.
  if (e.expected.empty()) return !o.reached;  // left empty by an error above it
  if (o.result) return *o.result == e.expected;
  // This serves a failure message written straight behind the "=", as in »3/0= Division durch
  // Null«. A task that was never reached has no message lines and so fails here.
  return std::find(o.message_lines.begin(), o.message_lines.end(), e.expected) !=
         o.message_lines.end();
}

// Rows 1 and 2 join into one sheet of three tasks. Row 3 has no example and closes it, so »5= 5«
// on row 4 opens the second.
TEST(FindExamples, GroupsConsecutiveRowsAndSplitsAtOtherRows) {
  const auto groups = find_examples(rows_of({
      "Text »1+1= 2« und »2*3= 6«",
      "  »@+1= 7«",
      "ohne Beispiel",
      "»5= 5«",
  }));
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].examples.size(), 3u);
  EXPECT_EQ(groups[0].examples[1].task, "2*3=");
  EXPECT_EQ(groups[0].examples[1].expected, "6");
  EXPECT_EQ(groups[0].examples[2].row, 2);
  ASSERT_EQ(groups[1].examples.size(), 1u);
  EXPECT_EQ(groups[1].examples[0].row, 4);
}

// Sheet 0 is row 1 with the defaults. Row 2 only changes settings. Row 3 begins with "wez " and
// opens sheet 1, the quoted rounding word on row 4 forces sheet 2, and "weza " on row 5 forces
// sheet 3, which row 6 joins.
TEST(FindExamples, MarkersSetWhatFollowsAndStartANewSheet) {
  const auto groups = find_examples(rows_of({
      "»1= 1«",
      "Nach F4 200 und F6 -19 sowie ALT+E EUR und »RUNDEN IST AN«:",
      "wez  rechnet »2= 2 EUR«",
      "»RUNDEN IST AUS« »J« »3= 3 EUR«",
      "weza  rechnet »4= 4 EUR«",
      "F4  Platzhalter und ALT+E   Einheit »5= 5 EUR«",
  }));
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].settings.bang, "1");
  EXPECT_EQ(groups[0].settings.unit, "");
  // Settings gathered on row 2 show up here because a group copies the current settings when its
  // first example arrives, by then including the single precision of row 3.
  const Settings& s = groups[1].settings;
  EXPECT_EQ(s.bang, "200");
  EXPECT_EQ(s.query, "-19");
  EXPECT_EQ(s.unit, " EUR");
  EXPECT_EQ(s.rounding, engine::Rounding::On);
  EXPECT_EQ(s.precision, engine::Precision::Single);
  // »J« is a plain quotation; the settings before it still hold.
  EXPECT_EQ(groups[2].settings.rounding, engine::Rounding::Off);
  EXPECT_EQ(groups[2].settings.precision, engine::Precision::Single);
  EXPECT_EQ(groups[2].settings.unit, " EUR");
  // A key with more than one blank before its next word sets nothing; the row joins the sheet
  // of the row above it.
  EXPECT_EQ(groups[3].settings.precision, engine::Precision::Double);
  // In "F4  Platzhalter" the word after F4 is the empty one between the two blanks, which is no
  // number, so the 200 from row 2 remains. The three blanks after ALT+E keep EUR in the same way.
  EXPECT_EQ(groups[3].settings.bang, "200");
  EXPECT_EQ(groups[3].settings.unit, " EUR");
  ASSERT_EQ(groups[3].examples.size(), 2u);
}

TEST(FindExamples, RefusesAnOpenQuotation) {
  // The closing mark is looked for on the same row only; without it the search throws instead of
  // dropping the example unnoticed.
  EXPECT_THROW(find_examples(rows_of({"»1+1= 2"})), std::runtime_error);
}

// All five tasks share one row, hence one sheet and one pass. The x is filler: compute never reads
// the expected text.
TEST(Compute, ShowsResultsErrorsAndTheTasksAStopLeftOut) {
  const auto groups = find_examples(rows_of({
      "»5+3= 9« »1/3= x« »1-6= x« »3/0= x« »1+1= x«",
  }));
  ASSERT_EQ(groups.size(), 1u);
  const auto out = compute(groups[0]);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].result, "8");  // the text's 9 is wrong, and the check must say so
  EXPECT_FALSE(shows_expected(groups[0].examples[0], out[0]));
  // The default settings apply here: double precision and no rounding. The minus of the next
  // result is the line character ─, not "-", so both sides must be in code page 437.
  EXPECT_EQ(out[1].result, ".3333333333333333"_cp437.str());
  EXPECT_EQ(out[2].result, "─5"_cp437.str());
  EXPECT_FALSE(out[3].result.has_value());
  // Reached without a result marks the task that stopped the pass. Three results were shown, so
  // compute puts the box lines on index 3.
  EXPECT_TRUE(out[3].reached);
  EXPECT_NE(
      std::find(out[3].message_lines.begin(), out[3].message_lines.end(), "Division durch Null"),
      out[3].message_lines.end());
  EXPECT_FALSE(out[4].reached);
}

// The two rows give three sheets, since each rounding word closes the open one. Keys written
// between two quotations count as well: ALT+E DM holds for 2/3 until ALT+E EUR on the next row
// replaces it.
TEST(Compute, AppliesTheSettingsOfItsGroup) {
  const auto groups = find_examples(rows_of({
      "F4 200 F6 19 »!+?% = x« »RUNDEN IST AN« ALT+E DM »2/3= x«",
      "wez  »RUNDEN IST AUS« ALT+E EUR »1/3= x«",
  }));
  ASSERT_EQ(groups.size(), 3u);
  // With ! as 200 and ? as 19, the task is 200 plus 19 % of 200, so 200 + 38 = 238.
  EXPECT_EQ(compute(groups[0])[0].result, "238");
  EXPECT_EQ(compute(groups[1])[0].result, ".67 DM");
  EXPECT_EQ(compute(groups[2])[0].result, ".3333333 EUR");
}

// Only row 1 has a message to take. Row 2 has no second quotation, and on row 3 the next quotation
// is a marker, so both tasks stay bare and share the sheet of row 1.
TEST(FindExamples, ABareTaskTakesTheMessageOfItsBoxFromTheNextQuotation) {
  const auto groups = find_examples(rows_of({
      "»3/0=«  im Fenster FEHLFUNKTION: »Division durch Null«",
      "»1+1=«  bleibt leer",
      "»2=« »RUNDEN IST AN« »5= 5«",
  }));
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].examples.size(), 3u);
  EXPECT_TRUE(groups[0].examples[0].in_box);
  EXPECT_EQ(groups[0].examples[0].expected, "Division durch Null");
  EXPECT_FALSE(groups[0].examples[1].in_box);
  EXPECT_EQ(groups[0].examples[1].expected, "");
  // A marker after a bare task is no message.
  EXPECT_FALSE(groups[0].examples[2].in_box);
  // The marker was tried on a copy of the settings and left in place, so the scan still reads it
  // and opens a new sheet for »5= 5«.
  EXPECT_EQ(groups[1].settings.rounding, engine::Rounding::On);
}

// The box examples on rows 2 and 4 each open a sheet even though one is already open. The bare
// task on row 3 stays with row 2, whose failure is what leaves it empty.
TEST(FindExamples, ATaskWithABoxMessageStartsASheetOfItsOwn) {
  const auto groups = find_examples(rows_of({
      "»1+1= 2«",
      "»3/0=« »Division durch Null«",
      "»1+2=«",
      "»√-4=« »Wurzel aus negativer Zahl oder 0 unzulässig«",
  }));
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].examples.size(), 1u);
  EXPECT_EQ(groups[1].examples.size(), 2u);
  EXPECT_EQ(groups[2].examples.size(), 1u);
}

TEST(Compute, ABoxMessageHoldsOnlyForAFailedTaskAndAnEmptyResultOnlyBelowIt) {
  const auto groups = find_examples(rows_of({
      "»3/0=« »Division durch Null«",
      "»1+1=«",
  }));
  ASSERT_EQ(groups.size(), 1u);
  const auto out = compute(groups[0]);
  EXPECT_TRUE(shows_expected(groups[0].examples[0], out[0]));
  EXPECT_TRUE(shows_expected(groups[0].examples[1], out[1]));
  // The same notation is false for tasks that compute.
  const auto fine = find_examples(rows_of({"»3/1=« »Division durch Null«", "»1+1=«"}));
  // 3/1 gives a result, so the promised box is missing, and the pass then goes on to 1+1, so that
  // task is not left empty either.
  const auto fine_out = compute(fine.at(0));
  EXPECT_FALSE(shows_expected(fine[0].examples[0], fine_out[0]));
  EXPECT_FALSE(shows_expected(fine[0].examples[1], fine_out[1]));
}

TEST(Compute, ShowsTheBracketMessage) {
  const auto groups = find_examples(rows_of({"»(2+3= Bitte Klammersatz ändern !!«"}));
  const auto out = compute(groups.at(0));
  // The message stands behind the "=", so in_box is false and it may arrive as the result text or
  // as a line of the box.
  EXPECT_TRUE(shows_expected(groups[0].examples[0], out.at(0)));
}

class HelpExamples : public ::testing::TestWithParam<Topic> {};

TEST_P(HelpExamples, ShowWhatWezaComputes) {
  const auto rows = help_rows(GetParam().name);
  std::vector<Group> groups;
  // A throw must end the test here: groups would stay empty and the loop below would pass without
  // checking a task.
  ASSERT_NO_THROW(groups = find_examples(rows));
  for (const auto& group : groups) {
    const auto out = compute(group);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Example& e = group.examples[i];
      SCOPED_TRACE(std::string(GetParam().name) + " row " + std::to_string(e.row) + ": " +
                   cp437::to_utf8(e.task));
      // Asked separately so that a stopped pass is reported as the cause, not as a wrong text. The
      // in_box part covers a box example whose quoted message is empty.
      if (!e.expected.empty() || e.in_box) {
        ASSERT_TRUE(out[i].reached)
            << "not computed: an earlier task of its sheet stopped the pass";
      }
      // This text serves the failure report only and has no say in the verdict. The size test
      // guards the index into the box lines.
      const Text shown = out[i].result ? *out[i].result
                                       : (out[i].message_lines.size() > 1 ? out[i].message_lines[1]
                                                                          : Text("(box)"));
      EXPECT_TRUE(shows_expected(e, out[i])) << "text says »" << cp437::to_utf8(e.expected)
                                             << "«, weza shows »" << cp437::to_utf8(shown) << "«";
    }
  }
}

// Each topic name becomes the end of a test name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(AllTopics, HelpExamples, ::testing::ValuesIn(kTopics),
                         [](const auto& info) { return std::string(info.param.name); });

// The topics about calculating explain by example; a marker typed wrongly would otherwise let
// such a topic pass with nothing checked.
TEST(HelpExamples, EveryCalculationTopicHasCheckedExamples) {
  for (const char* name : {"tx5", "tx6", "tx7", "tx8", "tx10", "tx12", "tx13", "tx14", "ty3", "ty4",
                           "ty5", "ty6", "ty9", "ty10", "ty11", "ty12"}) {
    EXPECT_FALSE(find_examples(help_rows(name)).empty()) << name;
  }
}

// The printout that the print-marks topic shows for WEGDRUCK: each printed step stands at the
// start of a row of the text, indented by four.
class PrintRecorder final : public engine::CalcHost {
 public:
  // Copies of the lines in printing order, since a view need not outlive its call.
  std::vector<Text> printed;
  void pass_started() override {}
  void pass_found_no_task() override {}
  void task_started(int) override {}
  void show_result(const engine::TaskResult&) override {}
  void message_box(std::string_view, const std::vector<Text>&) override {}
  void bell() override {}
  void print_line(std::string_view line) override { printed.emplace_back(line); }
};

TEST(HelpExamples, WegdruckPrintoutIsTheOneTheEngineWrites) {
  const auto rows = help_rows("ty11");
  const Text task = "(2+3)*(4+1)=";
  // Ties the task fixed above to the help text: if the topic changes its example, this fails
  // first.
  ASSERT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [&](const Text& r) { return r.find("\xAF" + task) != Text::npos; }));
  auto calc = engine::make_calculator(engine::Precision::Double);
  sheet::SheetTexts sheet = lay_out({task}, 1);
  engine::CalcOptions options;
  options.wegdruck = engine::StepPrinting::On;
  PrintRecorder host;
  calc->find_next_task(sheet.calc(), options, host);
  std::vector<Text> steps;
  for (const auto& line : host.printed) {
    if (!trim(line).empty()) steps.push_back(trim_right(line));
  }
  ASSERT_EQ(steps.size(), 3u);
  // The search resumes one row below the last match, so the steps must appear in printing order,
  // each on a row of its own.
  auto at = rows.begin();
  for (const auto& step : steps) {
    at = std::find_if(at, rows.end(), [&](const Text& r) {
      // The two characters behind the step must be blank or past the row's end, so that a step
      // cannot match the beginning of a longer one. A step of 10 characters fills columns 5 to 14,
      // and 15 and 16 are checked.
      return left(r, 4) == "    " && mid(r, 5, len(step)) == step &&
             trim_right(mid(r, 5 + len(step), 2)).empty();
    });
    EXPECT_NE(at, rows.end()) << "printed step »" << cp437::to_utf8(step) << "« not shown in order";
    // Stepping past the end iterator would be undefined, so a missing step ends the search.
    if (at == rows.end()) break;
    ++at;
  }
}

}  // namespace
}  // namespace weza::test
