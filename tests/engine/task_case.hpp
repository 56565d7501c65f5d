// One task of a case table that the engine, wezcalc and the program on the headless front are all
// held to, in both editions: the sheet lines before it, the placeholders as the user sets them,
// and the result text each edition shows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace weza::test {

struct TaskCase {
  const char* name;                 // test name
  std::vector<std::string> before;  // sheet lines computed first: previous and stored results
  std::string task;                 // the last sheet line, a task that ends with its "="
  const char* bang;                 // value of "!" as typed at F4; nullptr leaves it at 1
  const char* query;                // value of "?" as typed at F6; nullptr leaves it at 1
  const char* as_double;            // result text of the task (sign position, mark) or "error N"
  const char* as_float;             // the same in the single edition; nullptr: as in the double
};

inline void PrintTo(const TaskCase& c, std::ostream* os) {
  *os << c.task;
}

// The error number of an expected "error N", 0 for a result.
inline int expected_error(const char* expected) {
  const std::string e = expected;
  return e.rfind("error ", 0) == 0 ? std::stoi(e.substr(6)) : 0;
}

inline const char* expected_in(const TaskCase& c, bool single) {
  return single && c.as_float ? c.as_float : c.as_double;
}

// The sheet line the program writes for a result: the task, the cell behind its "=" as typed (a
// blank) and the result text.
inline std::string result_line(const TaskCase& c, const char* expected) {
  return c.task + " " + expected;
}

}  // namespace weza::test
