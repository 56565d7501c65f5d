// wezcalc -e TASK: tasks of the command line computed as the rows of a sheet, their results
// printed alone (or in the format asked for), and the tasks it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

struct TaskOptionCase {
  const char* name;
  const char* args;
  int status;
  const char* out;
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
    {"Empty", "-e ''", 2, "", "wezcalc: -e: leere Aufgabe\nMehr dazu: wezcalc --help\n"},
    {"Blanks", "-e '  '", 2, "", "wezcalc: -e: leere Aufgabe\nMehr dazu: wezcalc --help\n"},
    {"LineEnd", "-e \"$(printf '1\\n2')\"", 2, "",
     "wezcalc: -e: Aufgabe mit Zeilenende oder Steuerzeichen\nMehr dazu: wezcalc --help\n"},
    {"ControlCharacter", "-e \"$(printf '1\\0332')\"", 2, "",
     "wezcalc: -e: Aufgabe mit Zeilenende oder Steuerzeichen\nMehr dazu: wezcalc --help\n"},
    {"WithAFile", "-e 1 blatt.txt", 2, "",
     "wezcalc: -e und DATEI nicht zusammen angeben\nMehr dazu: wezcalc --help\n"},
    {"WithoutItsValue", "-e", 2, "",
     "wezcalc: Option „-e“ braucht einen Wert\nMehr dazu: wezcalc --help\n"},
};

void PrintTo(const TaskOptionCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcTaskOption : public Wezcalc, public ::testing::WithParamInterface<TaskOptionCase> {};

TEST_P(WezcalcTaskOption, ComputesTheTasksOfTheCommandLine) {
  const TaskOptionCase& c = GetParam();
  const Outcome o = run(c.args);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, WezcalcTaskOption, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
