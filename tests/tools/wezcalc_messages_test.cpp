// wezcalc's messages in every format: an error reported once with its number, row and column, the
// task it stopped at and the tasks behind it listed; the comma notice for commas in numbers only;
// a sheet without a task; the tasks --strict refuses; the row and column a message names where
// the "=" stands at a row's edge or the task runs over a row end. Each case is computed from a file
// (the pass streams the rows) and from a pipe (the pass holds the whole sheet): both give the
// same. A case --strict does not refuse gives the same with --strict, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

// Whether --strict refuses a task of the case (it has a row of its own then).
enum class UnderStrict { Same, Refused };

struct MessageCase {
  const char* name;
  const char* text;    // typed onto the sheet (--text)
  const char* format;  // --format
  int status;
  const char* out;
  const char* err;
  UnderStrict under_strict = UnderStrict::Same;
  const char* options = "";  // more options in front of the file
};

constexpr const char* kDivision = "Zeile 2, Spalte 7: FEHLFUNKTION 11: Division durch Null\n";
constexpr const char* kComma = "Zeile 1: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n";
constexpr const char* kNoTask =
    "INFO   GLEICHHEITSZEICHEN: Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 + 3 "
    "- 4 =\n";
constexpr const char* kAfterTasks = "a 1+1 =\nb 1/0 =\nc 2+2 =\n";

constexpr const char* kStrict = "--strict";
constexpr const char* kExponent =
    "Zeile 1, Spalte 9: FEHLFUNKTION 250: Exponent in der Zahl „1e3“\n";
constexpr const char* kStrictAfterTasks = "a 1+1 =\nb 1,5+1 =\nc 2+2 =\n";
constexpr const char* kStrictComma =
    "Zeile 2: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n"
    "Zeile 2, Spalte 9: FEHLFUNKTION 250: Komma in der Zahl „1,5“\n";

// A row of 80 cells: the text at its left, the "=" in column 80.
#define EQUALS_IN_COLUMN_80(task) \
  task "                                                                            =\n"
constexpr const char* kColumn80 = "a 1+1 =\n" EQUALS_IN_COLUMN_80("1/0");
constexpr const char* kColumn80Error = "Zeile 2, Spalte 80: FEHLFUNKTION 11: Division durch Null\n";
// The task's "=" opens the next row.
constexpr const char* kColumn1 = "a 1+1 =\n1/0\n=\n";
constexpr const char* kColumn1Error = "Zeile 3, Spalte 1: FEHLFUNKTION 11: Division durch Null\n";
// The task begins on one row and ends on the next.
constexpr const char* kOverRowEnd = "1/\n0 =\n";
constexpr const char* kOverRowEndError =
    "Zeile 2, Spalte 3: FEHLFUNKTION 11: Division durch Null\n";
// Digits of two rows joined into one number: --strict names the row of the task's "=".
constexpr const char* kJoinedOverRows = "Menge 3\n2*4 =\n";
constexpr const char* kJoinedOverRowsError =
    "Zeile 2, Spalte 5: FEHLFUNKTION 250: Zeilenende in der Zahl „3 2“\n";
// A comma in the last cell of a row, its number going on in the next one.
constexpr const char* kCommaAtRowEnd =
    "                                                                              1,\n5 =\n";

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
    {"CommaInATaskSheet", "1,5 + 2,5 =\n", "sheet", 0, "1,5 + 2,5 =  40\n", kComma,
     UnderStrict::Refused},
    {"CommaInATaskTsv", "1,5 + 2,5 =\n", "tsv", 0, "1\t11\t1,5 + 2,5\t40\n", kComma,
     UnderStrict::Refused},
    {"CommaInATaskJson", "1,5 + 2,5 =\n", "json", 0,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 11, \"task\": \"1,5 + 2,5\", \"result\": 40, \"status\": "
     "\"computed\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 1, \"text\": \"Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\"}\n ]}\n",
     kComma, UnderStrict::Refused},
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
    {"CommaBehindQuotedText", "\"x\" 1,5 =\n", "sheet", 0, "\"x\" 1,5 =  15\n", kComma,
     UnderStrict::Refused},
    {"NoTaskSheet", "nur Text\n", "sheet", 0, "nur Text\n", kNoTask},
    {"NoTaskTsv", "nur Text\n", "tsv", 0, "", kNoTask},
    {"NoTaskJson", "nur Text\n", "json", 0,
     "{\"tasks\": [],\n \"messages\": [\n  {\"row\": null, \"text\": \"INFO   GLEICHHEITSZEICHEN: "
     "Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 + 3 - 4 =\"}\n ]}\n",
     kNoTask},
    // --strict: a task with a number read otherwise than written is an error of its own number;
    // the pass ends there, as at the bracket message.
    {"StrictOneErrorSheet", "1e3 + 1 =\n", "sheet", 1, "1e3 + 1 =\n", kExponent, UnderStrict::Same,
     kStrict},
    {"StrictOneErrorTsv", "1e3 + 1 =\n", "tsv", 1,
     "1\t9\t1e3 + 1\t\tFEHLFUNKTION 250: Exponent in der Zahl „1e3“\n", kExponent,
     UnderStrict::Same, kStrict},
    {"StrictOneErrorJson", "1e3 + 1 =\n", "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 9, \"task\": \"1e3 + 1\", \"result\": null, \"status\": "
     "\"error\", \"error\": 250, \"text\": \"Exponent in der Zahl „1e3“\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 1, \"column\": 9, \"error\": 250, \"text\": \"Exponent in der Zahl „1e3“\"}\n"
     " ]}\n",
     kExponent, UnderStrict::Same, kStrict},
    {"StrictAfterTasksSheet", kStrictAfterTasks, "sheet", 1, "a 1+1 =  2\nb 1,5+1 =\nc 2+2 =\n",
     kStrictComma, UnderStrict::Same, kStrict},
    {"StrictAfterTasksTsv", kStrictAfterTasks, "tsv", 1,
     "1\t7\ta 1+1\t2\n2\t9\tb 1,5+1\t\tFEHLFUNKTION 250: Komma in der Zahl „1,5“\n"
     "3\t7\tc 2+2\t\tnicht gerechnet\n",
     kStrictComma, UnderStrict::Same, kStrict},
    {"StrictAfterTasksJson", kStrictAfterTasks, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 7, \"task\": \"a 1+1\", \"result\": 2, \"status\": "
     "\"computed\"},\n"
     "  {\"row\": 2, \"column\": 9, \"task\": \"b 1,5+1\", \"result\": null, \"status\": "
     "\"error\", \"error\": 250, \"text\": \"Komma in der Zahl „1,5“\"},\n"
     "  {\"row\": 3, \"column\": 7, \"task\": \"c 2+2\", \"result\": null, \"status\": \"not "
     "computed\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 2, \"text\": \"Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\"},\n"
     "  {\"row\": 2, \"column\": 9, \"error\": 250, \"text\": \"Komma in der Zahl „1,5“\"}\n"
     " ]}\n",
     kStrictComma, UnderStrict::Same, kStrict},
    // The first error ends the pass before --strict sees the task behind it.
    {"StrictBehindAnError", "1/0 =\n1e3 =\n", "tsv", 1,
     "1\t5\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n2\t5\t1e3\t\tnicht gerechnet\n",
     "Zeile 1, Spalte 5: FEHLFUNKTION 11: Division durch Null\n", UnderStrict::Same, kStrict},
    // Single precision reads an exponent as the double edition does: as a letter.
    {"StrictSingleExponent", "2.5E-4 =\n", "tsv", 1,
     "1\t8\t2.5E-4\t\tFEHLFUNKTION 250: Exponent in der Zahl „2.5E-4“\n",
     "Zeile 1, Spalte 8: FEHLFUNKTION 250: Exponent in der Zahl „2.5E-4“\n", UnderStrict::Same,
     "--strict --single"},
    // The "=" in column 80, in column 1 of the row behind the task, and a task over a row end:
    // each message names the row and column of the task's "=".
    {"EqualsInColumn80Sheet", kColumn80, "sheet", 1, "a 1+1 =  2\n" EQUALS_IN_COLUMN_80("1/0"),
     kColumn80Error},
    {"EqualsInColumn80Tsv", kColumn80, "tsv", 1,
     "1\t7\ta 1+1\t2\n2\t80\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n", kColumn80Error},
    {"EqualsInColumn80Json", kColumn80, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 7, \"task\": \"a 1+1\", \"result\": 2, \"status\": "
     "\"computed\"},\n"
     "  {\"row\": 2, \"column\": 80, \"task\": \"1/0\", \"result\": null, \"status\": \"error\", "
     "\"error\": 11, \"text\": \"Division durch Null\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 2, \"column\": 80, \"error\": 11, \"text\": \"Division durch Null\"}\n ]}\n",
     kColumn80Error},
    {"EqualsInColumn1Sheet", kColumn1, "sheet", 1, "a 1+1 =  2\n1/0\n=\n", kColumn1Error},
    {"EqualsInColumn1Tsv", kColumn1, "tsv", 1,
     "1\t7\ta 1+1\t2\n3\t1\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n", kColumn1Error},
    {"EqualsInColumn1Json", kColumn1, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 1, \"column\": 7, \"task\": \"a 1+1\", \"result\": 2, \"status\": "
     "\"computed\"},\n"
     "  {\"row\": 3, \"column\": 1, \"task\": \"1/0\", \"result\": null, \"status\": \"error\", "
     "\"error\": 11, \"text\": \"Division durch Null\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 3, \"column\": 1, \"error\": 11, \"text\": \"Division durch Null\"}\n ]}\n",
     kColumn1Error},
    {"OverARowEndSheet", kOverRowEnd, "sheet", 1, "1/\n0 =\n", kOverRowEndError},
    {"OverARowEndTsv", kOverRowEnd, "tsv", 1,
     "2\t3\t1/ 0\t\tFEHLFUNKTION 11: Division durch Null\n", kOverRowEndError},
    {"OverARowEndJson", kOverRowEnd, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 2, \"column\": 3, \"task\": \"1/ 0\", \"result\": null, \"status\": \"error\", "
     "\"error\": 11, \"text\": \"Division durch Null\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 2, \"column\": 3, \"error\": 11, \"text\": \"Division durch Null\"}\n ]}\n",
     kOverRowEndError},
    {"StrictOverARowEndSheet", kJoinedOverRows, "sheet", 1, kJoinedOverRows, kJoinedOverRowsError,
     UnderStrict::Same, kStrict},
    {"StrictOverARowEndTsv", kJoinedOverRows, "tsv", 1,
     "2\t5\tMenge 3 2*4\t\tFEHLFUNKTION 250: Zeilenende in der Zahl „3 2“\n", kJoinedOverRowsError,
     UnderStrict::Same, kStrict},
    {"StrictOverARowEndJson", kJoinedOverRows, "json", 1,
     "{\"tasks\": [\n"
     "  {\"row\": 2, \"column\": 5, \"task\": \"Menge 3 2*4\", \"result\": null, \"status\": "
     "\"error\", \"error\": 250, \"text\": \"Zeilenende in der Zahl „3 2“\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 2, \"column\": 5, \"error\": 250, \"text\": \"Zeilenende in der Zahl „3 "
     "2“\"}\n ]}\n",
     kJoinedOverRowsError, UnderStrict::Same, kStrict},
    // The comma notice names the row that holds the comma, here in its last cell.
    {"CommaInColumn80Sheet", kCommaAtRowEnd, "sheet", 0,
     "                                                                              1,\n5 =  15\n",
     kComma, UnderStrict::Refused},
    {"CommaInColumn80Json", kCommaAtRowEnd, "json", 0,
     "{\"tasks\": [\n"
     "  {\"row\": 2, \"column\": 3, \"task\": \"1, 5\", \"result\": 15, \"status\": "
     "\"computed\"}\n"
     " ],\n \"messages\": [\n"
     "  {\"row\": 1, \"text\": \"Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\"}\n ]}\n",
     kComma, UnderStrict::Refused},
    {"StrictCommaInColumn80Tsv", kCommaAtRowEnd, "tsv", 1,
     "2\t3\t1, 5\t\tFEHLFUNKTION 250: Komma in der Zahl „1,5“\n",
     "Zeile 1: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n"
     "Zeile 2, Spalte 3: FEHLFUNKTION 250: Komma in der Zahl „1,5“\n",
     UnderStrict::Same, kStrict},
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcMessages : public Wezcalc, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(WezcalcMessages, AreReportedOnceInTheirFormat) {
  const MessageCase& c = GetParam();
  const auto f = write("in.txt", c.text);
  const std::string args = std::string("--format=") + c.format + " --text " + c.options + " ";
  std::vector<std::string> runs = {args};
  if (c.under_strict == UnderStrict::Same) runs.push_back(args + "--strict ");
  for (const std::string& a : runs) {
    const Outcome from_file = run(a + f);
    const Outcome from_pipe = run_piped(f, a + "-");
    for (const Outcome* o : {&from_file, &from_pipe}) {
      EXPECT_EQ(o->status, c.status) << a;
      EXPECT_EQ(o->out, c.out) << a;
      EXPECT_EQ(o->err, c.err) << a;
    }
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
  const auto f = write_sheet_line("k.wez", "\"Rate  mtl.\" 2*3=", "\"Rate, mtl.\" 2*3=");
  const Outcome o = run(f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, "\"Rate, mtl.\" 2*3=  6\n");
}

}  // namespace
}  // namespace weza::test
