// A load or merge whose read fails gives everything back: the sheet texts, the results, the
// file name and the screen stand as they did before the command, with the error box over them.
// Only a blank name leaves the sheet blank, as F3 always did on its way to the menu.
#include <gtest/gtest.h>

#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

struct FailedRead {
  const char* name;
  std::function<void(Scenario&)> keys;  // ends while the error box waits
};

void PrintTo(const FailedRead& c, std::ostream* os) {
  *os << c.name;
}

class FailedReads : public ::testing::TestWithParam<FailedRead> {};

// A computed task on row 2 saved as alt.wez, an x typed at row 6, column 5; then the keys.
void sheet_then(Scenario& s, const TempDir& dir, const FailedRead& c) {
  dir.write("kein.wez", "kein Blatt");
  s.in(dir).type("3*4=").key(key::F(2)).type("J\ralt.wez\r").go(6, 5).type("x");
  c.keys(s);
}

TEST_P(FailedReads, GiveTheSheetItsResultsAndItsNameBack) {
  TempDir dir;
  Scenario s;
  sheet_then(s, dir, GetParam());
  s.run();  // the script ends while the error box waits
  // The box stands over the sheet as it was, results included.
  EXPECT_NE(s.screen().find("FEHLFUNKTION"), std::string::npos) << s.screen();
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "3*4=   12");
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(s.cells({Row{6}, Col{5}}, 1), "x");
  EXPECT_EQ(s.display(81, 4), "3*4=");
  EXPECT_EQ(s.calc(81, 4), "3*4=");
  EXPECT_EQ(s.result(81, 8), "3*4=  12");
  EXPECT_EQ(s.display(pos(5, 5), 1), "x");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
  EXPECT_EQ(s.program.ed.sheet.calc().size(), 2000u);
  EXPECT_EQ(s.program.ed.file.name, "alt.wez");
  EXPECT_FALSE(s.program.ed.merge.pending);

  // Closing the box: the pass the handler runs writes the same result again, and the next
  // character goes on the sheet.
  TempDir dir2;
  Scenario t;
  sheet_then(t, dir2, GetParam());
  t.type(" ").type("q").run();
  // (From the header bar the q goes to row 2, column 1, over the 3.)
  EXPECT_EQ(t.cells({Row{2}, Col{2}}, 8), "*4=   12");
  EXPECT_EQ(t.display(82, 3), "*4=");
  EXPECT_EQ(t.display(1, 80), std::string(80, ' '));
  EXPECT_NE(t.program.ed.sheet.display().find('q'), std::string::npos);
  EXPECT_TRUE(t.rig.machine.video.cursor_visible());
  EXPECT_EQ(t.row(1).substr(0, 8), " RECHNEN");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FailedReads,
    ::testing::Values(
        FailedRead{"F3Missing", [](Scenario& s) { s.key(key::F(3)).type("J\rfehlt.wez\r"); }},
        FailedRead{"F3NotASheet", [](Scenario& s) { s.key(key::F(3)).type("J\rkein.wez\r"); }},
        FailedRead{"HeaderLaden",
                   [](Scenario& s) {
                     s.key(key::CtrlF(4)).key(key::Right).key(key::Right).key(key::Enter);
                     s.type("J\rfehlt.wez\r");
                   }},
        FailedRead{
            "MenuLaden",
            [](Scenario& s) { s.key(key::AltF(1)).key(key::Down).key(key::Enter).type("k\r"); }},
        FailedRead{"AltF3Missing", [](Scenario& s) { s.key(key::AltF(3)).type("fehlt.wez\r"); }},
        FailedRead{"AltF3NotASheet", [](Scenario& s) { s.key(key::AltF(3)).type("kein.wez\r"); }},
        FailedRead{"MenuZusammenfuehren",
                   [](Scenario& s) {
                     s.key(key::AltF(1)).key(key::Down).key(key::Down).key(key::Down);
                     s.key(key::Enter).type("k\r");
                   }},
        FailedRead{"AltF3BlankThenMenuLaden",
                   [](Scenario& s) {
                     s.key(key::AltF(3)).type(" \r").key(key::Down).key(key::Enter).type("k\r");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedReads, AFailedMergeInsertsNothingAndLeavesNoMergePending) {
  TempDir dir;
  dir.write_sheet("gut.wez", "7+7");
  Scenario s;
  s.in(dir).type("abc").key(key::AltF(3)).type("fehlt.wez\r ").run();
  EXPECT_EQ(s.display(81, 4), "abc ");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
  // A later load is a load again, not a merge.
  s.key(key::F(3)).type("J\rgut.wez\r").run();
  EXPECT_EQ(s.display(81, 4), "7+7 ");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
}

TEST(FailedReads, ABlankNameStillOpensTheMenuOverABlankSheet) {
  Scenario s;
  s.type("weg").key(key::F(3)).type("J\r \r").run();
  EXPECT_NE(s.row(1).find("Datei"), std::string::npos);
  EXPECT_EQ(s.display(81, 3), "   ");
  // A failing load from that menu then gives back the blank sheet, not the one before F3.
  TempDir dir;
  dir.write("kein.wez", "kein Blatt");
  Scenario t;
  t.in(dir).type("weg").key(key::F(3)).type("J\r \r");
  t.key(key::Down).key(key::Enter).type("k\r").run();
  EXPECT_NE(t.screen().find("FEHLFUNKTION"), std::string::npos);
  EXPECT_EQ(t.display(81, 3), "   ");
  EXPECT_EQ(t.cells({Row{2}, Col{1}}, 3), "   ");
  EXPECT_EQ(t.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(t.program.ed.file.name, "");  // the blank name the sheet has had since F3
}

TEST(FailedReads, ALaterErrorReturnsToTheEditorWithTheScreenWhole) {
  Scenario s;
  s.type("5+5=").key(key::F(1));
  s.key(key::F(3)).type("J\rfehlt\r ");  // first error: the handler computes again
  s.key(key::F(3)).type("J\rfehlt\r ");  // second error: straight back to the editor
  s.type("q").run();
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 8), "5+5=   1");
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(s.program.calc->error_count(), 2);
}

}  // namespace
}  // namespace weza::test
