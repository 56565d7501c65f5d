// The built help files in the running program: the help browser opens the topic's file from the
// build tree and shows its rows in the help box.
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "help_sources.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct Opened {
  std::vector<std::string> keys;  // pressed in the help menu before Enter
  const char* name;               // the topic file they choose
};

void PrintTo(const Opened& c, std::ostream* os) {
  *os << c.name;
}

class HelpBrowser : public ::testing::TestWithParam<Opened> {};

TEST_P(HelpBrowser, ShowsTheChosenTopicRowByRow) {
  Scenario s;
  // Only the build tree: a help file in the current or an installed directory must not count.
  s.program.help_dirs = {binary_path("data")};
  s.key(key::Alt('Q'));
  for (const auto& k : GetParam().keys) s.key(k);
  s.key(key::Enter).run();
  const std::string screen = s.screen();
  const auto rows = help_rows(GetParam().name);
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const std::string shown = cp437::to_utf8(trim_right(row));
    if (shown.empty()) continue;
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpBrowser,
                         ::testing::Values(Opened{{}, "tx10"},
                                           Opened{{key::Down, key::Down}, "tx1"},
                                           Opened{{key::Right}, "ty1"},
                                           Opened{{key::Right, key::Down}, "ty2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
