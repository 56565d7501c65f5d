// The symbol keys write their symbol into both sheet texts whatever the sheet's file name is.
// The date and the file name reach the display text alone because their keys say so, never
// because a text happens to equal the file name: a sheet named "^" once computed 2^3 as 23.
// The store mark that ALT+V types stores a result only where it stands before the task's "=".
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct SymbolTask {
  const char* name;
  std::vector<std::string> keys;  // typed text (UTF-8) or key texts, in order, from row 2 on
  std::vector<std::string> rows;  // rows 2, 3, ... from column 1 after F1
};

void PrintTo(const SymbolTask& t, std::ostream* os) {
  *os << t.name;
}

std::vector<SymbolTask> symbol_tasks() {
  return {
      {"power", {"2^3="}, {"2^3=   8 "}},
      {"previous_result", {"2+3=", key::Enter, key::AltF(8), "*2="}, {"2+3=   5 ", "@*2=   10 "}},
      {"braces", {"100", key::AltF(6), "10", key::AltF(6), "2="}, {"100{10}2=   121 "}},
      {"percent", {"200+10", key::F(8), "="}, {"200+10%=   220 "}},
      {"sum_of_results",
       {"1+1=", key::Enter, "2+2=", key::Enter, key::Alt('a'), "="},
       {"1+1=   2 ", "2+2=   4 ", "Æ=   6 "}},
  };
}

// Each file name a symbol key types, and a plain one.
const char* const kFileNames[] = {"^", "@", "{", "}", "%", "Æ", "x"};

// Types the task's keys, computes the sheet and compares the rows it names.
void expect_rows_after_f1(Scenario& s, const SymbolTask& task) {
  for (const std::string& k : task.keys) {
    if (k == key::Enter || (k.size() > 1 && k[0] == '\0')) {
      s.key(k);
    } else {
      s.type(k);
    }
  }
  s.key(key::F(1)).run();
  for (std::size_t r = 0; r < task.rows.size(); ++r) {
    const std::string row = s.row(2 + static_cast<int>(r));
    EXPECT_EQ(row.substr(0, task.rows[r].size()), task.rows[r]) << s.screen();
  }
}

class SymbolKeysUnderAnyFileName
    : public ::testing::TestWithParam<std::tuple<SymbolTask, const char*>> {};

TEST_P(SymbolKeysUnderAnyFileName, ComputeAsUnderAPlainName) {
  const auto& [task, file_name] = GetParam();
  Scenario s;
  s.run();
  s.program.ed.file.name = cp437::from_utf8(file_name);
  expect_rows_after_f1(s, task);
}

INSTANTIATE_TEST_SUITE_P(Names, SymbolKeysUnderAnyFileName,
                         ::testing::Combine(::testing::ValuesIn(symbol_tasks()),
                                            ::testing::ValuesIn(kFileNames)),
                         [](const auto& info) {
                           const int name = static_cast<int>(info.index % std::size(kFileNames));
                           return std::string(std::get<0>(info.param).name) + "_name" +
                                  std::to_string(name);
                         });

// ALT+V's mark stores a task's result only where it stands in the segment before the task's own
// "="; the recall tasks on the last rows show what the memory list holds (0 for an empty entry).
// On the screen the mark stays where it was typed, also in the cell right behind an "=", which
// the result leaves as it was.
std::vector<SymbolTask> store_mark_places() {
  const std::string mark = key::Alt('v'), recall = key::Alt('m');
  return {
      {"before_the_equals",
       {"12*3", mark, "=", key::Enter, "1", recall, " ="},
       {"12*3╨=   36 ", "1╥ =   36 "}},
      {"in_an_earlier_segment",
       {"12", mark, "*3=", key::Enter, "1", recall, " ="},
       {"12╨*3=   36 ", "1╥ =   0 "}},
      {"inside_a_bracket",
       {"2*(3", mark, ")=", key::Enter, "1", recall, " ="},
       {"2*(3╨)=   6 ", "1╥ =   0 "}},
      {"two_marks",
       {"1", mark, "+2", mark, "=", key::Enter, "1", recall, " =", key::Enter, "2", recall, " ="},
       {"1╨+2╨=   3 ", "1╥ =   3 ", "2╥ =   0 "}},
      {"right_after_the_equals",
       {"3=", mark, key::Enter, "4=", key::Enter, "1", recall, " ="},
       {"3=╨  3 ", "4=   4 ", "1╥ =   0 "}},
      {"at_a_row_end_before_an_equals_on_the_next_row",
       {std::string(78, ' ') + "5", mark, "=", key::Enter, "1", recall, " ="},
       {std::string(78, ' ') + "5╨", "=   5 ", "1╥ =   5 "}},
  };
}

class StoreMarkPlaces : public ::testing::TestWithParam<SymbolTask> {};

TEST_P(StoreMarkPlaces, StoreOnlyBeforeTheTasksOwnEquals) {
  Scenario s;
  s.run();
  expect_rows_after_f1(s, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Places, StoreMarkPlaces, ::testing::ValuesIn(store_mark_places()),
                         [](const auto& info) { return std::string(info.param.name); });

// The file name and the date still stay out of the calculation text.
TEST(StoreKey, FileNameAndDateReachTheDisplayTextAlone) {
  Scenario s;
  s.run();
  s.program.ed.file.name = "2+2=";
  s.key(key::Alt('n')).key(key::AltF(7)).run();
  EXPECT_EQ(s.display(pos(1, 1), 4), "2+2=");
  EXPECT_EQ(s.calc(pos(1, 1), 14), std::string(14, ' '));
  EXPECT_NE(s.display(pos(1, 5), 10), std::string(10, ' '));
}

}  // namespace
}  // namespace weza::test
