// The main menu's commands through the whole program: every choice runs, also after the header
// bar's RUND; Esc in the file selection dialog of Laden cancels quietly; Speichern saves under a
// new name typed after Tab once the question is answered with yes.
#include <gtest/gtest.h>

#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// RUND on the header bar: CTRL+F4, six steps right, Enter.
Scenario& header_rund(Scenario& s) {
  // The keys go onto the same scenario that the test then hands to choose_from_main_menu, so RUND
  // and the menu choice belong to one session that ends with a single run().
  s.key(key::CtrlF(4));
  for (int i = 0; i < 6; ++i) s.key(key::Right);
  return s.key(key::Enter);
}

// Each case gets a fresh Scenario, so its menu choice is the first one after RUND and no earlier
// glyph can satisfy the check.
TEST(MainMenuAfterRund, TheNextChoiceRunsItsCommand) {
  const struct {
    int menu, item;
    const char* glyph;
  } cases[] = {{3, 3, "π"}, {2, 10, "Æ"}, {4, 1, "α"}, {3, 10, "@"}};
  for (const auto& c : cases) {
    Scenario s;
    header_rund(s);
    choose_from_main_menu(s, c.menu, c.item).run();
    EXPECT_EQ(s.program.ed.options.rounding, engine::Rounding::On);
    // Display positions count from 1 with 80 to a row, so 81 is (2 - 1) * 80 + 1: row 2, column 1,
    // the cell that the next check reads by row and column.
    EXPECT_EQ(s.display(81, 1), c.glyph) << c.glyph;
    EXPECT_EQ(s.cells({Row{2}, Col{1}}, 1), c.glyph) << c.glyph;
    EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  }
  Scenario lines;
  lines.type("abc");
  header_rund(lines);
  choose_from_main_menu(lines, 2, 1).run();  // Zeile einfügen at row 2, column 1
  // The inserted row is blank and pushes "abc" from position 81 down one row to 161.
  EXPECT_EQ(lines.display(81, 3), "   ");
  EXPECT_EQ(lines.display(161, 3), "abc");
}

TEST(MainMenuFiles, EscInLadenCancelsQuietly) {
  TempDir dir;
  Scenario s;
  // The cursor is parked at row 4, column 2, away from the text, so the checks below can tell a
  // kept position from a reset one.
  s.in(dir).type("7*3=").key(key::F(1)).go(4, 2);
  choose_from_main_menu(s, 1, 2).key(key::Esc).run();
  EXPECT_EQ(s.screen().find("Unzulässiger Dateiname"), std::string::npos) << s.screen();
  EXPECT_EQ(s.screen().find("FEHLFUNKTION"), std::string::npos);
  EXPECT_EQ(s.screen().find("Andere Eingaben mit Tab"), std::string::npos);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "7*3=   21");
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(s.cursor_row(), 4);
  EXPECT_EQ(s.cursor_col(), 2);
  EXPECT_EQ(s.program.calc->error_count(), 0);
}

TEST(MainMenuFiles, EscInZusammenfuehrenCancelsWithNoMergePending) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("x");
  choose_from_main_menu(s, 1, 4).key(key::Esc).run();
  EXPECT_FALSE(s.program.ed.merge.pending);
  EXPECT_FALSE(s.program.ed.merge.from_menu);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 1), "x");
  EXPECT_EQ(s.program.calc->error_count(), 0);
}

TEST(MainMenuFiles, SpeichernSavesUnderANewNameAfterYes) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("2+2=");
  // The script has no answer to the question, so the run stops with it on screen and nothing may
  // have been written yet.
  choose_from_main_menu(s, 1, 1).key(key::Tab).type("neu.wez\r").run();
  EXPECT_NE(s.screen().find("Wollen Sie dieses Projekt wirklich speichern ? (J/N) ?"),
            std::string::npos);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 4), "2+2=");  // the question stands over the sheet
  EXPECT_FALSE(dir.exists("neu.wez"));
  TempDir dir2;
  Scenario t;
  t.in(dir2).type("2+2=");
  choose_from_main_menu(t, 1, 1).key(key::Tab).type("neu.wez\rJ\r").run();
  ASSERT_TRUE(dir2.exists("neu.wez"));
  // The compared 86 characters are the leading "A", 80 blanks and the five of "2+2= ", so the
  // sheet text starts at offset 81.
  EXPECT_EQ(dir2.read("neu.wez").substr(0, 86), "A" + std::string(80, ' ') + "2+2= ");
  EXPECT_EQ(t.cells({Row{2}, Col{1}}, 8), "2+2=   4");
  EXPECT_NE(t.program.ed.file.name.find("neu.wez"), std::string::npos);
}

TEST(MainMenuFiles, SpeichernAnsweredNoWritesNothing) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("2+2=");
  choose_from_main_menu(s, 1, 1).key(key::Tab).type("neu.wez\rN\r").run();
  // An empty listing also rules out a leftover file under some other name.
  EXPECT_TRUE(dir.names().empty());
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 8), "2+2=   4");
  EXPECT_EQ(s.program.ed.file.name, "");
}

TEST(MainMenuFiles, SpeichernOverAListedFileAsksNothing) {
  TempDir dir;
  dir.write("alt.wez", sheet::encode_sheet("old", "old", 0));
  Scenario s;
  s.in(dir).type("9=");
  // Without Tab the letter picks alt.wez from the list, and Enter saves straight over it.
  choose_from_main_menu(s, 1, 1).type("a\r").run();
  EXPECT_EQ(dir.read("alt.wez").substr(0, 84), "A" + std::string(80, ' ') + "9= ");
  EXPECT_EQ(s.screen().find("wirklich speichern"), std::string::npos);
}

}  // namespace
}  // namespace weza::test
