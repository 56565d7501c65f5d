// wezcalc's messages in every format: an error reported once with its number, row and column, the
// task it stopped at and the tasks behind it listed; the comma notice for commas in numbers only;
// a sheet without a task. Each case is computed from a file (the pass streams the rows) and from
// a pipe (the pass holds the whole sheet): both give the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

struct MessageCase {
  const char* name;
  const char* text;    // typed onto the sheet (--text)
  const char* format;  // --format
  int status;
  const char* out;
  const char* err;
};

constexpr const char* kDivision = "Zeile 2, Spalte 7: FEHLFUNKTION 11: Division durch Null\n";
constexpr const char* kComma = "Zeile 1: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n";
constexpr const char* kNoTask =
    "INFO   GLEICHHEITSZEICHEN: Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 + 3 "
    "- 4 =\n";
constexpr const char* kAfterTasks = "a 1+1 =\nb 1/0 =\nc 2+2 =\n";

const MessageCase kCases[] = {
    {"OnlyAnErrorSheet", "1/0=\n", "sheet", 1, "1/0=\n",
     "Zeile 1, Spalte 4: FEHLFUNKTION 11: Division durch Null\n"},
    {"OnlyAnErrorTsv", "1/0=\n", "tsv", 1, "1\t4\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n",
     "Zeile 1, Spalte 4: FEHLFUNKTION 11: Division durch Null\n"},
    {"OnlyAnErrorJson", "1/0=\n", "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 4, \"task\": \"1/0\", \"result\": null, \"status\": \"error\", "
     "\"error\": 11, \"text\": \"Division durch Null\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 1, \"column\": 4, \"error\": 11, \"text\": \"Division durch Null\"}\n ]}\n",
     "Zeile 1, Spalte 4: FEHLFUNKTION 11: Division durch Null\n"},
    {"ErrorAfterTasksSheet", kAfterTasks, "sheet", 1, "a 1+1 =  2\nb 1/0 =\nc 2+2 =\n", kDivision},
    {"ErrorAfterTasksTsv", kAfterTasks, "tsv", 1,
     "1\t7\ta 1+1\t2\n2\t7\tb 1/0\t\tFEHLFUNKTION 11: Division durch Null\n"
     "3\t7\tc 2+2\t\tnicht gerechnet\n",
     kDivision},
    {"ErrorAfterTasksJson", kAfterTasks, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 7, \"task\": \"a 1+1\", \"result\": 2, \"status\": "
     "\"computed\"},\n"
     "  {\"row\": 2, \"column\": 7, \"task\": \"b 1/0\", \"result\": null, \"status\": \"error\", "
     "\"error\": 11, \"text\": \"Division durch Null\"},\n"
     "  {\"row\": 3, \"column\": 7, \"task\": \"c 2+2\", \"result\": null, \"status\": \"not "
     "computed\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 2, \"column\": 7, \"error\": 11, \"text\": \"Division durch Null\"}\n ]}\n",
     kDivision},
    {"CommaInATaskSheet", "1,5 + 2,5 =\n", "sheet", 0, "1,5 + 2,5 =  40\n", kComma},
    {"CommaInATaskTsv", "1,5 + 2,5 =\n", "tsv", 0, "1\t11\t1,5 + 2,5\t40\n", kComma},
    {"CommaInATaskJson", "1,5 + 2,5 =\n", "json", 0,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 11, \"task\": \"1,5 + 2,5\", \"result\": 40, \"status\": "
     "\"computed\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 1, \"text\": \"Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\"}\n ]}\n",
     kComma},
    {"CommaInQuotesSheet", "\"a,b\" 1+1 =\n", "sheet", 0, "\"a,b\" 1+1 =  2\n", ""},
    {"CommaInQuotesTsv", "\"a,b\" 1+1 =\n", "tsv", 0, "1\t11\t\"a,b\" 1+1\t2\n", ""},
    {"CommaInQuotesJson", "\"a,b\" 1+1 =\n", "json", 0,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 11, \"task\": \"\\\"a,b\\\" 1+1\", \"result\": 2, \"status\": "
     "\"computed\"}\n"
     " ],\n \"messages\": []}\n",
     ""},
    // Quotes pair over rows; a quote that finds no partner quotes nothing.
    {"CommaInQuotesOverRows", "\"a\n,b\" 1+1 =\n", "sheet", 0, "\"a\n,b\" 1+1 =  2\n", ""},
    {"CommaBehindAnUnpairedQuote", "\"a,b 1+1 =\n", "sheet", 0, "\"a,b 1+1 =  2\n", kComma},
    {"CommaBehindQuotedText", "\"x\" 1,5 =\n", "sheet", 0, "\"x\" 1,5 =  15\n", kComma},
    {"NoTaskSheet", "nur Text\n", "sheet", 0, "nur Text\n", kNoTask},
    {"NoTaskTsv", "nur Text\n", "tsv", 0, "", kNoTask},
    {"NoTaskJson", "nur Text\n", "json", 0,
     "{\"tasks\": [],\n \"messages\": [\n  {\"row\": null, \"text\": \"INFO   GLEICHHEITSZEICHEN: "
     "Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 + 3 - 4 =\"}\n ]}\n",
     kNoTask},
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcMessages : public Wezcalc, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(WezcalcMessages, AreReportedOnceInTheirFormat) {
  const MessageCase& c = GetParam();
  const auto f = write("in.txt", c.text);
  const std::string args = std::string("--format=") + c.format + " --text ";
  const Outcome from_file = run(args + f);
  const Outcome from_pipe = run_piped(f, args + "-");
  for (const Outcome* o : {&from_file, &from_pipe}) {
    EXPECT_EQ(o->status, c.status);
    EXPECT_EQ(o->out, c.out);
    EXPECT_EQ(o->err, c.err);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WezcalcMessages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A results list that runs full at its eleventh entry: the handler starts the pass again, and its
// second box, at the first task, repeats the first. The records list what the sheet shows: the
// ten results, the task with the error and the task behind it.
TEST_F(Wezcalc, AFullResultsListIsReportedAtItsTask) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += std::to_string(i) + " ╨ =\n";
  const auto f = write("list.txt", text);
  const Outcome sheet = run("--text " + f);
  const Outcome tsv = run("--format=tsv --text " + f);
  EXPECT_EQ(sheet.status, 1);
  EXPECT_EQ(tsv.status, 1);
  const std::string message =
      "Zeile 11, Spalte 6: FEHLFUNKTION 9: Es ist Fehlernummer 9 aufgetreten\n";
  EXPECT_EQ(sheet.err, message);
  EXPECT_EQ(tsv.err, message);
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_NE(sheet.out.find(n + " ╨ =  " + n + "\n"), std::string::npos) << sheet.out;
    expected += std::to_string(i + 1) + "\t5\t" + n + " ╨\t" + n + "\n";
  }
  expected += "11\t6\t10 ╨\t\tFEHLFUNKTION 9: Es ist Fehlernummer 9 aufgetreten\n";
  expected += "12\t6\t11 ╨\t\tnicht gerechnet\n";
  EXPECT_EQ(tsv.out, expected);
}

// A comma in the quoted comment of a sheet file (the calculation text holds a blank there, as a
// save writes it) is no number's: no notice.
TEST_F(Wezcalc, CommaInAQuotedCommentOfASheetFileGivesNoNotice) {
  // Sheet line 1 begins behind the header row.
  constexpr std::size_t kLineOne = sheet::kSheetColumns;
  std::string calc(sheet::kNewSheetCells, ' '), display = calc;
  calc.replace(kLineOne, 18, "\"Rate  mtl.\" 2*3=");
  display.replace(kLineOne, 18, "\"Rate, mtl.\" 2*3=");
  const auto f = write("k.wez", weza::sheet::encode_sheet(calc, display, 0));
  const Outcome o = run(f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, "\"Rate, mtl.\" 2*3=  6\n");
}

}  // namespace
}  // namespace weza::test
