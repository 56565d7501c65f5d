// Whole passes over a sheet in both editions: the walk from task to task, the text between tasks,
// quotes, what the engine reports of each result (the place of its "=" and the text shown) and the
// result text written from the reports, the lists, the bracket message and the error handler's
// two ways on. Where a reported result shows on the screen is the editor's host's business
// (tests/editor/calc_host_test.cpp).
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;
using namespace weza::sheet;

template <class T>
class Driver : public ::testing::Test {};

using NumberTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Driver, NumberTypes);

TYPED_TEST(Driver, TextBetweenTasksBelongsToTheNextTask) {
  SheetRun<TypeParam> run({"Menge 3", "2*4 ="});
  EXPECT_EQ(run.pass(), Next::EndOfCalculation);
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 128"}));
  EXPECT_EQ(run.engine.previous_task_end(), 0);
}

TYPED_TEST(Driver, PendingValuesDoNotReachTheNextTask) {
  SheetRun<TypeParam> run({"5+0=", "2+3="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 5", " 5"}));
}

TYPED_TEST(Driver, ANextTaskBehindAnyRunOfBlanksKeepsItsFirstCharacter) {
  // The blanks behind the previous task are skipped a word at a time: whatever their number, the
  // next task starts at its first character ("23-4", not "3-4"). (The cell right behind an "="
  // belongs to its task, so one blank at least stands between the two.)
  for (std::size_t blanks = 1; blanks <= 24; ++blanks) {
    SCOPED_TRACE(blanks);
    SheetRun<TypeParam> run(
        {"1+1=" + std::string(blanks, ' ') + "23-4=", std::string(blanks, ' ') + "-5*2="});
    run.pass();
    EXPECT_EQ(run.results(), (std::vector<std::string>{" 2", " 19", "─10"}));
  }
}

TYPED_TEST(Driver, TwoTasksOnOneLineAndDoubleEquals) {
  SheetRun<TypeParam> run({"1+1= 2*3=", "5+3==", "7="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 2", " 6", " 8", " 7"}));
}

TYPED_TEST(Driver, CommaTypedOnTheSheetLeavesABlankInTheCalculationText) {
  SheetRun<TypeParam> run({"1,5+1="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 16"}));
  EXPECT_EQ(run.host.boxes.size(), 0u);
}

TYPED_TEST(Driver, QuotedTextHoldsNoTask) {
  SheetRun<TypeParam> run({"\"a=b (\" 2+2="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 4"}));
  // Each quote pairs with the next one; a last quote without partner blanks nothing.
  SheetRun<TypeParam> pairs({"\"a=\" 1+1= \"b=\" 2+2= \"3="});
  pairs.pass();
  EXPECT_EQ(pairs.results(), (std::vector<std::string>{" 2", " 4", " 3"}));
}

TYPED_TEST(Driver, NoEqualsNotice) {
  SheetRun<TypeParam> run({"\"1+1=\" und Text"});
  EXPECT_EQ(run.pass(), Next::EndOfCalculation);
  ASSERT_EQ(run.host.boxes.size(), 1u);
  EXPECT_EQ(run.host.boxes[0].title, " INFO   GLEICHHEITSZEICHEN  ");
  EXPECT_EQ(run.host.boxes[0].lines,
            (std::vector<std::string>{"Berechnung bitte mit = Zeichen beenden !!!",
                                      "zB.      1 + 2 + 3 - 4 =", " ", "BITTE TASTE DRÜCKEN "}));
  // The pass start and the notice after it are reported, for the editor's cursor.
  EXPECT_EQ(run.host.pass_starts, 1);
  EXPECT_EQ(run.host.no_task_notices, 1);
  // A lone quote blanks nothing: its "=" is a task end.
  SheetRun<TypeParam> lone({"\"1+1="});
  lone.pass();
  EXPECT_EQ(lone.results(), (std::vector<std::string>{" 2"}));
}

TYPED_TEST(Driver, ResultReportedAtItsEqualsAndInTheResultText) {
  SheetRun<TypeParam> run({"5+3="});
  run.pass();
  ASSERT_EQ(run.host.shown.size(), 1u);
  EXPECT_EQ(run.host.shown[0].equals_position, 84);  // "=" in column 4 of line 1
  EXPECT_EQ(run.host.shown[0].text, "  8");          // the blank, then the sign position
  EXPECT_EQ(run.host.started, (std::vector<int>{84}));
  EXPECT_EQ(run.sheet.result().substr(80, 12), "5+3=  8     ");
  EXPECT_EQ(run.sheet.display().substr(80, 12), "5+3=        ");
}

TYPED_TEST(Driver, ResultTextOverwritesNineCellsAndKeepsTheCellBehindTheEquals) {
  SheetRun<TypeParam> run({"2*3=xabcdefghijkl"});
  run.pass();
  EXPECT_EQ(run.sheet.result().substr(80, 17), "2*3=x 6       jkl");
}

TYPED_TEST(Driver, EveryResultIsReportedAtTheEdgesOfTheSheet) {
  SheetRun<TypeParam> run;
  put(run.sheet, 0, 3, "1=");     // first sheet line
  put(run.sheet, 1, 76, "2+2=");  // "=" in column 79
  put(run.sheet, 2, 77, "3+3=");  // "=" in column 80
  put(run.sheet, 3, 75, "4+4=");  // "=" in column 78
  put(run.sheet, 30, 1, "5+5=");  // far below the first screen
  run.pass();
  ASSERT_EQ(run.host.shown.size(), 5u);
  const std::vector<int> equals = {4, 80 + 79, 160 + 80, 240 + 78, 30 * 80 + 4};
  for (std::size_t i = 0; i < equals.size(); ++i) {
    EXPECT_EQ(run.host.shown[i].equals_position, equals[i]) << i;
  }
  EXPECT_EQ(run.host.shown[2].text, "  6");
  EXPECT_EQ(run.sheet.result().substr(80 + 75, 4), "2+2=");
  EXPECT_EQ(run.sheet.result().substr(160, 3), " 4 ");  // two cells behind the "=" of column 79
  EXPECT_EQ(run.sheet.result().substr(30 * 80, 8), "5+5=  10");
}

TYPED_TEST(Driver, ResultTextGrowsToHoldTheResultsStart) {
  SheetRun<TypeParam> run;
  const Text calc = blanks(kSheetColumns) + std::string(79, ' ') + "=";
  run.sheet.assign(calc, calc);
  run.pass();
  EXPECT_EQ(run.sheet.result().size(),
            162u);  // "=" at 160: grown to 162, " 0" dropped past its end
  EXPECT_EQ(run.sheet.result().substr(160), "  ");
}

TYPED_TEST(Driver, PassTwiceGivesTheSameResults) {
  SheetRun<TypeParam> run({"1-6=", "1ε =", "@+1="});
  run.pass();
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{"─5", "─5", "─4", "─5", "─5", "─4"}));
  EXPECT_EQ(run.engine.state().results[1], "-5");
}

TYPED_TEST(Driver, UnitAppendedToResultsButNotToTheList) {
  SheetRun<TypeParam> run({"5+3=", "1ε+1="});
  run.options.unit = " DM";
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 8 DM", " 9 DM"}));
  EXPECT_EQ(run.engine.state().results[1], " 8");
}

TYPED_TEST(Driver, RootOfAnNthResult) {
  SheetRun<TypeParam> run({"10=", "16=", "√2ε + 1 =", "√@ =", "3-8=", "√@ ="});
  EXPECT_EQ(run.pass(), Next::MainLoop);
  const std::string root5 = sizeof(TypeParam) == 8 ? " 2.23606797749979" : " 2.236068";
  const std::vector<std::string> once = {" 10", " 16", " 5", root5, "─5"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(run.results(), twice);
  // The root of a negative previous result is an illegal function call (the first error resumes).
  EXPECT_EQ(run.faults, (std::vector<int>{5, 5}));
}

TYPED_TEST(Driver, SumOfResults) {
  SheetRun<TypeParam> run({"10 =", "20 =", "Æ =", "5 =", "Æ =", "Æ+Æ ="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 10", " 20", " 30", " 5", " 5", " 0"}));
}

TYPED_TEST(Driver, StoreAndRecall) {
  SheetRun<TypeParam> run({"12*3╨=", "1-6╨=", "1╥+2╥ =", "3╥ ="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 36", "─5", " 31", " 0"}));
  EXPECT_EQ(run.engine.state().memory[1], " 36");
}

// Only the segment that ends with the task's own "=" stores, and that once, however many marks
// it holds; a mark anywhere else in the task (before an operator, inside a bracket, behind the
// "=") stores nothing. The sheet is flat, so a task across a row end is one task like any other.
TYPED_TEST(Driver, StoreMarkStoresOnlyInTheSegmentBeforeTheEquals) {
  struct Placed {
    int line, col;
    std::string text;
  };
  const struct {
    const char* name;
    std::vector<Placed> sheet;
    std::vector<std::string> results;
    std::vector<std::string> stored;  // memory list entries 1, 2, ...
  } cases[] = {
      {"before the equals", {{1, 1, "12*3╨="}}, {" 36"}, {" 36"}},
      {"in an earlier segment", {{1, 1, "12╨*3="}}, {" 36"}, {}},
      {"in the first of three segments", {{1, 1, "2╨+3*4="}}, {" 14"}, {}},
      {"inside a bracket", {{1, 1, "2*(3╨)="}}, {" 6"}, {}},
      {"inside a bracket before its close", {{1, 1, "(2*3╨)="}}, {" 6"}, {}},
      {"behind a bracket", {{1, 1, "2*(1+2)╨="}}, {" 6"}, {" 6"}},
      {"two marks before the equals", {{1, 1, "3╨╨="}}, {" 3"}, {" 3"}},
      {"one mark in each of two segments", {{1, 1, "1╨+2╨="}}, {" 3"}, {" 3"}},
      {"right after the equals", {{1, 1, "3=╨"}, {2, 1, "4="}}, {" 3", " 4"}, {}},
      {"at a row end before an equals on the next row",
       {{1, 78, "5╨"}, {2, 1, "="}},
       {" 5"},
       {" 5"}},
      {"at a row end in an earlier segment", {{1, 78, "5╨"}, {2, 1, "*2="}}, {" 10"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRun<TypeParam> run;
    for (const Placed& p : c.sheet) put(run.sheet, p.line, p.col, p.text);
    run.pass();
    EXPECT_EQ(run.results(), c.results);
    EXPECT_TRUE(run.faults.empty());
    const auto& st = run.engine.state();
    EXPECT_EQ(st.memory_number, static_cast<TypeParam>(1 + c.stored.size()));
    for (std::size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(st.memory[i + 1], c.stored[i]);
    EXPECT_EQ(st.memory[c.stored.size() + 1], "");
  }
}

TYPED_TEST(Driver, EleventhStoreIsAnIndexError) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 11; ++i) lines.push_back(std::to_string(i) + "╨=");
  SheetRun<TypeParam> run(lines);
  run.engine.handle_error(Fault{53}, run.host);  // not the first error any more
  run.host = RecordingHost{&run.sheet};
  EXPECT_EQ(run.pass(), Next::MainLoop);
  EXPECT_EQ(run.faults, (std::vector<int>{9}));
  // The eleventh result is in the list but neither shown nor written.
  EXPECT_EQ(run.host.shown.size(), 10u);
  EXPECT_EQ(run.engine.state().results[11], " 11");
  EXPECT_EQ(run.host.boxes.back().lines[1], "Es ist Fehlernummer 9 aufgetreten");
}

TYPED_TEST(Driver, HundredAndFirstResultTakesEntryOne) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 101; ++i) lines.push_back(std::to_string(i) + "=");
  lines.push_back("1ε =");
  lines.push_back("100ε =");
  SheetRun<TypeParam> run;
  for (std::size_t i = 0; i < lines.size(); ++i)
    put(run.sheet, static_cast<int>(i) + 1, 1, lines[i]);
  run.pass();
  const auto r = run.results();
  ASSERT_EQ(r.size(), 103u);  // every result is reported; the screen shows those of rows 2..24
  EXPECT_EQ(run.engine.state().results[1], " 101");
  EXPECT_EQ(run.engine.state().results[2], " 101");
  EXPECT_EQ(run.engine.state().results[3], " 100");
  EXPECT_EQ(run.engine.state().result_number, TypeParam(4));
}

TYPED_TEST(Driver, BracketMessageEndsThePass) {
  SheetRun<TypeParam> run({"1+1=", "(2+3=", "4="});
  EXPECT_EQ(run.pass(), Next::MainLoop);
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 2"}));
  EXPECT_EQ(run.engine.previous_task_end(), 0);
  ASSERT_EQ(run.host.boxes.size(), 1u);
  EXPECT_EQ(run.host.boxes[0].title, " INFO  KLAMMER ");
  EXPECT_EQ(run.host.boxes[0].lines,
            (std::vector<std::string>{"  ", "Bitte Klammersatz ändern !!",
                                      "Es sind  1  (   und  0   )   Klammern !", " ",
                                      "BITTE TASTE DRÜCKEN "}));
  EXPECT_EQ(run.host.events, (std::vector<std::string>{"bell", "box"}));
  SheetRun<TypeParam> two({"((2+3)=", "4="});
  two.pass();
  EXPECT_EQ(two.host.boxes[0].lines[2], "Es sind  2  (   und  1   )   Klammern !");
}

TYPED_TEST(Driver, BracketInsideQuotesIsNotCounted) {
  SheetRun<TypeParam> run({"\"(\" 2*(3+1)="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 8"}));
}

TYPED_TEST(Driver, FirstErrorSinceStartResumesOnceThenTheEditor) {
  SheetRun<TypeParam> run({"2+2=", "1/0=", "3="});
  EXPECT_EQ(run.pass(), Next::MainLoop);
  EXPECT_EQ(run.faults, (std::vector<int>{11, 11}));
  ASSERT_EQ(run.host.boxes.size(), 2u);
  EXPECT_EQ(run.host.boxes[0].title, "  FEHLFUNKTION  ");
  EXPECT_EQ(run.host.boxes[0].lines, (std::vector<std::string>{"  ", "Division durch Null", "  "}));
  // The tasks before the failing one are computed again and added to the list once more.
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 4", " 4"}));
  EXPECT_EQ(run.engine.state().results[2], " 4");
  EXPECT_EQ(run.engine.previous_task_end(), 1);
  EXPECT_EQ(run.engine.error_count(), 2);
  // A later error: one box, then the editor.
  run.host = RecordingHost{&run.sheet};
  EXPECT_EQ(run.pass(), Next::MainLoop);
  EXPECT_EQ(run.host.boxes.size(), 1u);
}

TYPED_TEST(Driver, ResumeSearchesFromPositionTwo) {
  SheetRun<TypeParam> run;
  run.sheet.overwrite(1, "=", "=");
  put(run.sheet, 1, 1, "1/0=");
  EXPECT_EQ(run.pass(), Next::MainLoop);
  EXPECT_EQ(run.faults, (std::vector<int>{11, 11}));
  // The task ending at position 1 is computed by the pass, but not by the resume.
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 0"}));
}

TYPED_TEST(Driver, RootOfNothingRingsTwice) {
  SheetRun<TypeParam> run({"√0="});
  run.engine.handle_error(Fault{53}, run.host);
  run.host = RecordingHost{&run.sheet};
  run.pass();
  EXPECT_EQ(run.host.events, (std::vector<std::string>{"bell", "bell", "box"}));
  EXPECT_EQ(run.host.boxes[0].lines[1], "Wurzel aus negativer Zahl oder 0 unzulässig");
}

TYPED_TEST(Driver, PercentTypedOnTheSheet) {
  SheetRun<TypeParam> run({"8 + 10.1% ="});
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{" 8.808"}));
}

TYPED_TEST(Driver, ResetsKeepWhatTheyShould) {
  Engine<TypeParam> e;
  e.set_placeholder('!', "5");
  e.state().results[1] = " 3";
  e.set_previous_task_end(7);
  e.reset_for_load();
  EXPECT_EQ(e.placeholder_text('!'), " 5");
  EXPECT_EQ(e.state().results[1], "");
  EXPECT_EQ(e.previous_task_end(), 0);
  e.reset_for_new_sheet();
  EXPECT_EQ(e.placeholder_text('!'), " 1");
  e.state().results[1] = " 3";
  e.set_previous_task_end(7);
  e.clear_results();
  EXPECT_EQ(e.state().results[1], "");
  EXPECT_EQ(e.state().memory_number, TypeParam(1));
  EXPECT_EQ(e.previous_task_end(), 0);
}

TYPED_TEST(Driver, Placeholders) {
  SheetRun<TypeParam> run({"!*2=", "3!=", "!=", "?="});
  run.engine.set_placeholder('!', "-2");
  run.engine.set_placeholder('?', " 5 ");
  run.pass();
  EXPECT_EQ(run.results(), (std::vector<std::string>{"─4", "─2", "─2", " 5"}));
  EXPECT_EQ(run.engine.placeholder_text('!'), "-2");
  EXPECT_TRUE(run.engine.accepts_number(" 1.5E3 "));
  EXPECT_FALSE(run.engine.accepts_number("zwei"));
  EXPECT_THROW(run.engine.set_placeholder('!', "1E999"), Fault);
  EXPECT_EQ(run.engine.placeholder_text('!'), "-2");
}

}  // namespace
}  // namespace weza::test
