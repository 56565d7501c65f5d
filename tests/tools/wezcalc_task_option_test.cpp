// wezcalc -e TASK: tasks of the command line computed as the rows of a sheet, their results
// printed alone (or in the format asked for), and the tasks it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

// One run of the program and what must come of it. The rows are filled by position, so the order
// of the fields matters: `args` is the input, and the last three are compared with the outcome.
struct TaskOptionCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Written for a shell: quotes group a task, and `$(printf ...)` makes bytes that are awkward to
  // type. The backslash is doubled so that printf, not C++, resolves it: `1\\0332` reaches printf
  // as `1\0332`, which gives 1, the escape character (octal 033) and 2.
  const char* args;
  // 0 when the tasks are computed, 1 when a task ends in an error, 2 when the command line or the
  // text of a task is refused; the rows with 2 expect no output at all.
  int status;
  // With status 1 the results gained before the error stay: `-e 1+1 -e 1/0 -e 3` prints 2 and
  // nothing for the third task, which the TSV form lists as "nicht gerechnet".
  const char* out;
  // The column is that of the equals sign, set one blank behind a task that has none: `1/0` fills
  // columns 1 to 3, so the sign stands in 5. Cells count, not bytes: `§5+1` gives 6. With a tab,
  // `1\t2` puts the 2 in column 9 and the sign in 11.
  const char* err;
};

const TaskOptionCase kCases[] = {
    {"OneTask", "-e '2*(3+4)'", 0, "14\n", ""},
    {"LongName", "--task='2*(3+4)'", 0, "14\n", ""},
    {"AnEqualsOfItsOwn", "-e '2+2 ='", 0, "4\n", ""},
    {"PlainNumbers", "-e '-5*3' -e 1/3 -e '10^30'", 0, "-15\n0.3333333333333333\n1e+30\n", ""},
    {"SinglePrecision", "--single -e 1/3", 0, "0.3333333\n", ""},
    {"Placeholder", "--set '!=19' -e '100*!/100'", 0, "19\n", ""},
    {"TsvRecord", "--format=tsv -e '2+2'", 0, "1\t5\t2+2\t4\n", ""},
    {"JsonDocument", "--format=json -e '2+2'", 0,
     "{\"tasks\": [\n  {\"row\": 1, \"column\": 5, \"task\": \"2+2\", \"result\": 4, \"status\": "
     "\"computed\"}\n ],\n \"messages\": []}\n",
     ""},
    {"SheetRow", "--format=sheet -e '2+2'", 0, "2+2 =  4\n", ""},
    {"Error", "-e 1/0", 1, "", "Zeile 1, Spalte 5: FEHLFUNKTION 11: Division durch Null\n"},
    {"ErrorBehindAResult", "-e 1+1 -e 1/0 -e 3", 1, "2\n",
     "Zeile 2, Spalte 5: FEHLFUNKTION 11: Division durch Null\n"},
    {"ErrorTsv", "--format=tsv -e 1+1 -e 1/0 -e 3", 1,
     "1\t5\t1+1\t2\n2\t5\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n3\t3\t3\t\tnicht "
     "gerechnet\n",
     "Zeile 2, Spalte 5: FEHLFUNKTION 11: Division durch Null\n"},
    {"ErrorJson", "--format=json -e 1/0", 1,
     "{\"tasks\": [\n  {\"row\": 1, \"column\": 5, \"task\": \"1/0\", \"result\": null, "
     "\"status\": \"error\", \"error\": 11, \"text\": \"Division durch Null\"}\n ],\n "
     "\"messages\": [\n  {\"row\": 1, \"column\": 5, \"error\": 11, \"text\": \"Division durch "
     "Null\"}\n ]}\n",
     "Zeile 1, Spalte 5: FEHLFUNKTION 11: Division durch Null\n"},
    // --strict: a task whose number the sheet reads otherwise than written is refused, and the
    // tasks behind it are not computed; a task it does not refuse is computed as without it.
    {"StrictClean", "--strict -e '2*(3+4)' -e 1.5", 0, "14\n1.5\n", ""},
    {"StrictComma", "--strict -e '1,5+1'", 1, "",
     "Zeile 1: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n"
     "Zeile 1, Spalte 7: FEHLFUNKTION 250: Komma in der Zahl „1,5“\n"},
    {"StrictBehindAResult", "--strict -e 1+1 -e 1e3 -e 3", 1, "2\n",
     "Zeile 2, Spalte 5: FEHLFUNKTION 250: Exponent in der Zahl „1e3“\n"},
    {"StrictTsv", "--strict --format=tsv -e 1+1 -e '3 5' -e 2", 1,
     "1\t5\t1+1\t2\n2\t5\t3 5\t\tFEHLFUNKTION 250: Leerzeichen in der Zahl „3 5“\n"
     "3\t3\t2\t\tnicht gerechnet\n",
     "Zeile 2, Spalte 5: FEHLFUNKTION 250: Leerzeichen in der Zahl „3 5“\n"},
    {"StrictJson", "--strict --format=json -e '§5+1'", 1,
     "{\"tasks\": [\n  {\"row\": 1, \"column\": 6, \"task\": \"§5+1\", \"result\": null, "
     "\"status\": \"error\", \"error\": 250, \"text\": \"§ vor der Zahl „§5“\"}\n ],\n "
     "\"messages\": [\n  {\"row\": 1, \"column\": 6, \"error\": 250, \"text\": \"§ vor der Zahl "
     "„§5“\"}\n ]}\n",
     "Zeile 1, Spalte 6: FEHLFUNKTION 250: § vor der Zahl „§5“\n"},
    {"StrictSheet", "--strict --format=sheet -e 1+1 -e '3(4+1)'", 1, "1+1 =  2\n3(4+1) =\n",
     "Zeile 2, Spalte 8: FEHLFUNKTION 250: Klammer ohne Rechenzeichen „3(“\n"},
    // A tab types as on the sheet: to the next tab stop, and the digits on both sides join.
    {"Tab", "-e \"$(printf '1\\t2')\"", 0, "12\n", ""},
    {"StrictTab", "--strict -e \"$(printf '1\\t2')\"", 1, "",
     "Zeile 1, Spalte 11: FEHLFUNKTION 250: Leerzeichen in der Zahl „1 2“\n"},
    {"Empty", "-e ''", 2, "", "wezcalc: -e: leere Aufgabe\nMehr dazu: wezcalc --help\n"},
    {"Blanks", "-e '  '", 2, "", "wezcalc: -e: leere Aufgabe\nMehr dazu: wezcalc --help\n"},
    {"LineEnd", "-e \"$(printf '1\\n2')\"", 2, "",
     "wezcalc: -e: Aufgabe mit Zeilenende oder Steuerzeichen\nMehr dazu: wezcalc --help\n"},
    {"ControlCharacter", "-e \"$(printf '1\\0332')\"", 2, "",
     "wezcalc: -e: Aufgabe mit Zeilenende oder Steuerzeichen\nMehr dazu: wezcalc --help\n"},
    {"NotUtf8", "-e \"$(printf '1\\377')\"", 2, "", "wezcalc: -e: Zeile 1: kein gültiges UTF-8\n"},
    {"NoCodePage437", "-e '5€'", 2, "",
     "wezcalc: -e: Zeile 1: Zeichen ohne Entsprechung in Codepage 437\n"},
    {"WiderThanARow", "-e \"$(printf '%081d' 1)\"", 2, "",
     "wezcalc: -e: Zeile 1 ist länger als 80 Spalten\n"},
    {"StrictTakesNoValue", "--strict=1 -e 1", 2, "",
     "wezcalc: Option „--strict“ nimmt keinen Wert\nMehr dazu: wezcalc --help\n"},
    {"WithAFile", "-e 1 blatt.txt", 2, "",
     "wezcalc: -e und DATEI nicht zusammen angeben\nMehr dazu: wezcalc --help\n"},
    {"WithoutItsValue", "-e", 2, "",
     "wezcalc: Option „-e“ braucht einen Wert\nMehr dazu: wezcalc --help\n"},
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace. Without it
// a failure would show the struct as raw bytes, mostly pointers.
void PrintTo(const TaskOptionCase& c, std::ostream* os) {
  *os << c.name;
}

// `WithParamInterface` adds only the parameter, since `Wezcalc` already brings the test base
// class.
class WezcalcTaskOption : public Wezcalc, public ::testing::WithParamInterface<TaskOptionCase> {};

TEST_P(WezcalcTaskOption, ComputesTheTasksOfTheCommandLine) {
  const TaskOptionCase& c = GetParam();
  const Outcome o = run(c.args);
  // The three checks don't stop the test, so a wrong status still shows the output and the
  // messages that explain it.
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
}

// The lambda names each test after its row, as in
// `Cases/WezcalcTaskOption.ComputesTheTasksOfTheCommandLine/OneTask`; without it the rows would be
// numbered, and inserting one would rename those behind it.
INSTANTIATE_TEST_SUITE_P(Cases, WezcalcTaskOption, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
