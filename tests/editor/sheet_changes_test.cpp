// Each command changes only the cells it should: the sheet texts' door gathers the cells a
// command touched, from the moment its key came.
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct ChangeCase {
  const char* name;
  std::vector<std::string> keys;  // after "1+1=" typed at (2,1) and the cursor put on (2,5)
  sheet::ChangedCells changed;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandsChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CommandsChange, OnlyTheirCells) {
  const ChangeCase& c = GetParam();
  Scenario s;
  s.type("1+1=").go(2, 5).run();
  for (const std::string& k : c.keys) s.key(k);
  s.run();
  EXPECT_EQ(s.program.ed.sheet.changed(), c.changed)
      << s.program.ed.sheet.changed().first << ".." << s.program.ed.sheet.changed().last;
}

const int kAt = pos(1, 5);

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandsChange,
    ::testing::Values(
        ChangeCase{"typed_character", {"7"}, {kAt, kAt}},
        ChangeCase{"symbol", {key::F(7)}, {kAt, kAt}},
        ChangeCase{"date_on_the_display", {key::AltF(7)}, {kAt, kAt + 9}},
        ChangeCase{"delete_character_moves_the_rest", {key::Del}, {kAt, 2000}},
        ChangeCase{"blank_in_row_stays_in_its_row", {key::Alt('l')}, {kAt, pos(2, 0)}},
        ChangeCase{"insert_row_moves_the_rest", {key::Alt('d')}, {kAt, 2080}},
        ChangeCase{"computing_changes_no_text", {key::F(1)}, {}},
        ChangeCase{"cursor_key_changes_nothing", {key::Right}, {}},
        ChangeCase{"new_sheet_replaces_all", {key::F(5), "J", key::Enter}, {1, 2000}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
