// Golden screens of the pull-down menus: the main menu with each of its five boxes open, the
// block menu, the help menu and a help file's box.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "screens/golden.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct MainMenuBox {
  int rights;  // Right arrows from the Datei box
  const char* golden;
  friend void PrintTo(const MainMenuBox& b, std::ostream* os) { *os << b.golden; }
};

class MainMenuScreens : public ::testing::TestWithParam<MainMenuBox> {};

// The menu clears the screen, so the sheet under it does not matter; the cursor stays where
// the last drawing left it.
TEST_P(MainMenuScreens, BoxOpen) {
  Scenario s;
  s.type("1+1 =").key(key::F(1)).key(key::AltF(1));
  for (int i = 0; i < GetParam().rights; ++i) s.key(key::Right);
  s.run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, GetParam().golden);
}

INSTANTIATE_TEST_SUITE_P(EachTitle, MainMenuScreens,
                         ::testing::Values(MainMenuBox{0, "main_menu_datei"},
                                           MainMenuBox{1, "main_menu_zeilen"},
                                           MainMenuBox{2, "main_menu_funktionen"},
                                           MainMenuBox{3, "main_menu_weiteres"},
                                           MainMenuBox{4, "main_menu_quit"}),
                         [](const auto& info) { return std::string(info.param.golden); });

// The selection moved: Down twice in the Zeilen box skips nothing; a third Down skips the
// separator to Zeichen entfernen.
TEST(MenuScreens, MainMenuSelectionBelowASeparator) {
  Scenario s;
  s.key(key::AltF(1)).key(key::Right).key(key::Down).key(key::Down).key(key::Down).run();
  expect_golden(s.rig.machine.video, "main_menu_zeilen_fourth_item");
}

TEST(MenuScreens, BlockMenu) {
  Scenario s;
  s.type("Hallo Welt").key(key::Home).key(key::CtrlF(1)).key(key::Right).key(key::CtrlF(1));
  s.key(key::CtrlF(2)).run();
  expect_golden(s.rig.machine.video, "block_menu");
}

TEST(MenuScreens, HelpMenu) {
  Scenario s;
  s.key(key::Alt('q')).run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "help_menu");
}

TEST(MenuScreens, HelpMenuSecondTitle) {
  Scenario s;
  s.key(key::Alt('q')).type("W").run();
  expect_golden(s.rig.machine.video, "help_menu_weitere");
}

// Grundlagen shows tx10.hlp from the build tree's data directory; the scenario runs in an empty
// directory and searches no other place, so that an installed copy cannot stand in.
TEST(MenuScreens, HelpBoxOfGrundlagen) {
  const std::string data = std::string(WEZA_BINARY_DIR) + "/data";
  struct stat st {};
  // The build always makes the help files: their absence is a fault, not a reason to skip.
  ASSERT_EQ(::stat((data + "/tx10.hlp").c_str(), &st), 0) << "no help files in " << data;
  TempDir dir;
  Scenario s;
  s.program.help_dirs = {data};
  s.in(dir).type("1+2 =").key(key::F(1)).key(key::Alt('q')).key(key::Enter).run();
  ASSERT_FALSE(s.ended());
  expect_golden(s.rig.machine.video, "help_box_tx10");
}

}  // namespace
}  // namespace weza::test
