// Every command that gives the screen back to the sheet leaves it whole: the header bar on row 1,
// the status line on row 25 telling the rounding as it is, the sheet rows painted, the cursor
// visible on a sheet row with its line number shown, and the next typed character on the sheet,
// never in the hidden sheet line 0.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/cp437.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Runs each command of a table on a fresh editor and checks the screen and the cursor afterwards.
// A table entry pairs a test name and its keys with the text expected on sheet row 2. The test
// writes the files the keys refer to, computes a task on row 2, moves the cursor to row 5, hands
// the scenario to the entry and calls run(). It compares the screen first and types one more
// character last, because that character changes the sheet. The header text here is 74 characters
// long, which leaves columns 75 to 80 for the line number.
constexpr const char* kHeader =
    " RECHNEN SPEICHERN LADEN  !  NEU  ?  RUND EINH WEGDRUCK HILFE DRUCK  ZEILE";
// These are 72 cells. The eight-cell ending "AN      " or "AUS     " that the test appends makes
// up the full row of 80.
constexpr const char* kStatus =
    "  MENÜ MIT ALT+F1 AUFRUFEN  -  KURZTASTENHILFE MIT ALT+H  -  RUNDEN IST ";

// A sheet file whose first sheet line holds text (display and calculation text alike).
std::string sheet_file(const std::string& first_line) {
  sheet::SheetTexts sheet;
  sheet.type(pos(1, 1), first_line);
  return sheet::encode_sheet(sheet.calc(), sheet.display(), 0);
}

// Sets the first mark at the cursor and the second two cells to its right: from the test's column
// 3 that covers columns 3, 4 and 5. Returns the scenario so that a caller can chain the block
// command's keys.
Scenario& mark_three_cells(Scenario& s) {
  return s.key(key::CtrlF(1)).key(key::Right).key(key::Right).key(key::CtrlF(1));
}

// An aggregate, so a table entry may leave out the last member and then expects the task on row 2
// to be untouched.
struct Command {
  // Becomes part of the GoogleTest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(Scenario&)> keys;
  const char* row2 = "1+1=";  // how sheet row 2 begins afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Command. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Command& c, std::ostream* os) {
  *os << c.name;
}

// Four blanks, because the test reads exactly four cells of row 2.
const char* const kBlankRow = "    ";

// File names in the keys must match what the test writes to its directory; fehlt.wez is
// deliberately not among them. An entry has to carry its command through to the end, including the
// replies to its questions and the blank that follows a message, or the checks would meet a screen
// still in use. Only entries that replace, clear or edit row 2 give a third value.
const Command kCommands[] = {
    {"F1", [](Scenario& s) { s.key(key::F(1)); }},
    {"F2Saves", [](Scenario& s) { s.key(key::F(2)).type("J\rneu.wez\r"); }},
    {"F2AnsweredNo", [](Scenario& s) { s.key(key::F(2)).type("N\r"); }},
    {"F3Loads", [](Scenario& s) { s.key(key::F(3)).type("J\rb.wez\r"); }, "2+2="},
    {"F3MissingFile", [](Scenario& s) { s.key(key::F(3)).type("J\rfehlt.wez\r "); }},
    {"F3NotASheet", [](Scenario& s) { s.key(key::F(3)).type("J\rtext.txt\r "); }},
    {"F3AnsweredNo", [](Scenario& s) { s.key(key::F(3)).type("N\r"); }},
    {"F3BlankNameThenZurueck",
     [](Scenario& s) { choose_from_main_menu(s.key(key::F(3)).type("J\r \r"), 5, 3); }, kBlankRow},
    {"AltF3Merges", [](Scenario& s) { s.key(key::AltF(3)).type("b.wez\r"); }},
    {"AltF3MissingFile", [](Scenario& s) { s.key(key::AltF(3)).type("fehlt.wez\r "); }},
    {"F4", [](Scenario& s) { s.key(key::F(4)).type("5\r "); }},
    {"F4RefusedReply", [](Scenario& s) { s.key(key::F(4)).type("x\r5\r "); }},
    {"F6", [](Scenario& s) { s.key(key::F(6)).type("2\r "); }},
    {"F5AnsweredNo", [](Scenario& s) { s.key(key::F(5)).type("N\r"); }},
    {"F5NewSheet", [](Scenario& s) { s.key(key::F(5)).type("J\r"); }, kBlankRow},
    {"AltE", [](Scenario& s) { s.key(key::Alt('e')).type("EUR\r"); }},
    {"AltY", [](Scenario& s) { s.key(key::Alt('y')).type("kg\r"); }},
    {"EscAnsweredNo", [](Scenario& s) { s.key(key::Esc).type("N\r"); }},
    {"AltH", [](Scenario& s) { s.key(key::Alt('h')).type(" "); }},
    {"AltI", [](Scenario& s) { s.key(key::Alt('i')).type(" "); }},
    {"HelpTopic", [](Scenario& s) { s.key(key::Alt('q')).key(key::Enter).type(" "); }},
    {"HelpTopicMissing",
     [](Scenario& s) {
       // Takes effect at once, while the keys are being given, and so before the test calls run().
       s.program.help_dirs.clear();
       s.key(key::Alt('q')).key(key::Down).key(key::Enter).type(" ");  // tx3.hlp is nowhere
     }},
    {"HelpZurueck",
     [](Scenario& s) { s.key(key::Alt('q')).key(key::Right).key(key::Up).key(key::Enter); }},
    {"AltF4Prints", [](Scenario& s) { s.key(key::AltF(4)); }},
    {"HeaderRechnen", [](Scenario& s) { s.key(key::CtrlF(4)).key(key::Enter); }},
    {"HeaderHilfe",
     [](Scenario& s) {
       // Enter alone picks RECHNEN and one Left picks DRUCK, so the bar wraps round and two Lefts
       // reach HILFE. The second Enter and the blank are the same ending as in HelpTopic.
       s.key(key::CtrlF(4)).key(key::Left).key(key::Left).key(key::Enter).key(key::Enter).type(" ");
     }},
    {"HeaderDruck", [](Scenario& s) { s.key(key::CtrlF(4)).key(key::Left).key(key::Enter); }},
    {"MarkBlock", [](Scenario& s) { mark_three_cells(s); }},
    {"BlockAusschneiden", [](Scenario& s) { mark_three_cells(s).key(key::CtrlF(2)).type("\r"); }},
    {"BlockEinfuegen",
     [](Scenario& s) { mark_three_cells(s).key(key::CtrlF(2)).key(key::Down).type("\r"); }},
    {"BlockKopieren",
     [](Scenario& s) {
       // The number of Downs chooses the block command: none cuts, one inserts, two copy.
       mark_three_cells(s).key(key::CtrlF(2)).key(key::Down).key(key::Down).type("\r");
     }},
    {"BlockPressen",
     [](Scenario& s) { mark_three_cells(s).key(key::CtrlF(2)).key(key::Up).type("\r"); }},
    {"BlockZurueck", [](Scenario& s) { s.key(key::CtrlF(2)).key(key::Right).type("\r"); }},
    {"AltF5", [](Scenario& s) { s.key(key::AltF(5)); }},
    {"AltF7", [](Scenario& s) { s.key(key::AltF(7)); }},
    {"Ins", [](Scenario& s) { s.key(key::Ins); }},
    {"AltD", [](Scenario& s) { s.key(key::Alt('d')); }},
    {"AltU", [](Scenario& s) { s.key(key::Alt('u')); }},
    {"AltR", [](Scenario& s) { s.key(key::Alt('r')); }},
    {"AltF2", [](Scenario& s) { s.key(key::AltF(2)); }},
    {"CtrlF3", [](Scenario& s) { s.key(key::CtrlF(3)); }},
    {"AltFThenF1ThenAltR",
     [](Scenario& s) { s.key(key::Alt('f')).key(key::F(1)).key(key::Alt('r')); }},
    {"MenuSpeichernNewName",
     [](Scenario& s) { choose_from_main_menu(s, 1, 1).key(key::Tab).type("neu.wez\rJ\r"); }},
    {"MenuSpeichernListedFile", [](Scenario& s) { choose_from_main_menu(s, 1, 1).type("b\r"); }},
    {"MenuLaden", [](Scenario& s) { choose_from_main_menu(s, 1, 2).type("b\r"); }, "2+2="},
    {"MenuLadenEsc", [](Scenario& s) { choose_from_main_menu(s, 1, 2).key(key::Esc); }},
    {"MenuLadenNotASheet", [](Scenario& s) { choose_from_main_menu(s, 1, 2).type("t\r "); }},
    {"MenuLoeschen", [](Scenario& s) { choose_from_main_menu(s, 1, 3).type("weg.wez\r"); },
     kBlankRow},
    {"MenuZusammenfuehren", [](Scenario& s) { choose_from_main_menu(s, 1, 4).type("b\r"); }},
    {"MenuZusammenfuehrenEsc", [](Scenario& s) { choose_from_main_menu(s, 1, 4).key(key::Esc); }},
    {"MenuDrucken", [](Scenario& s) { choose_from_main_menu(s, 1, 5); }},
    {"MenuZeileEinfuegen", [](Scenario& s) { choose_from_main_menu(s, 2, 1); }},
    {"MenuZeileEntfernen", [](Scenario& s) { choose_from_main_menu(s, 2, 2); }},
    {"MenuZeileKopieren", [](Scenario& s) { choose_from_main_menu(s, 2, 3); }},
    {"MenuZeichenEntfernen", [](Scenario& s) { choose_from_main_menu(s, 2, 4); }},
    {"MenuZeichenEinfuegen", [](Scenario& s) { choose_from_main_menu(s, 2, 5); }},
    {"MenuDatum", [](Scenario& s) { choose_from_main_menu(s, 2, 6); }},
    {"MenuDateiname", [](Scenario& s) { choose_from_main_menu(s, 2, 7); }},
    {"MenuEinheit", [](Scenario& s) { choose_from_main_menu(s, 2, 8).type("EUR\r"); }},
    {"MenuWegdruck", [](Scenario& s) { choose_from_main_menu(s, 2, 9); }},
    {"MenuSumme", [](Scenario& s) { choose_from_main_menu(s, 2, 10); }},
    {"MenuPlatzhalterBang", [](Scenario& s) { choose_from_main_menu(s, 3, 1).type("3\r "); }},
    {"MenuPlatzhalterQuery", [](Scenario& s) { choose_from_main_menu(s, 3, 2).type("4\r "); }},
    {"MenuPi", [](Scenario& s) { choose_from_main_menu(s, 3, 3); }},
    {"MenuProzent", [](Scenario& s) { choose_from_main_menu(s, 3, 4); }},
    {"MenuQuadrat", [](Scenario& s) { choose_from_main_menu(s, 3, 5); }},
    {"MenuWurzel", [](Scenario& s) { choose_from_main_menu(s, 3, 6); }},
    {"MenuWievielteWurzel", [](Scenario& s) { choose_from_main_menu(s, 3, 7); }},
    {"MenuPotenz", [](Scenario& s) { choose_from_main_menu(s, 3, 8); }},
    {"MenuErgebnisX", [](Scenario& s) { choose_from_main_menu(s, 3, 9); }},
    {"MenuVorherigesErgebnis", [](Scenario& s) { choose_from_main_menu(s, 3, 10); }},
    {"MenuSinus", [](Scenario& s) { choose_from_main_menu(s, 4, 1); }},
    {"MenuCosinus", [](Scenario& s) { choose_from_main_menu(s, 4, 2); }},
    {"MenuTangens", [](Scenario& s) { choose_from_main_menu(s, 4, 3); }},
    {"MenuZinseszins", [](Scenario& s) { choose_from_main_menu(s, 4, 4); }},
    {"MenuRunden", [](Scenario& s) { choose_from_main_menu(s, 4, 5); }},
    {"MenuNurInDieserZeile", [](Scenario& s) { choose_from_main_menu(s, 4, 6); }},
    {"MenuNeu", [](Scenario& s) { choose_from_main_menu(s, 5, 1); }, kBlankRow},
    {"MenuEndeAnsweredNo", [](Scenario& s) { choose_from_main_menu(s, 5, 2).type("N\r"); }},
    {"MenuZurueck", [](Scenario& s) { choose_from_main_menu(s, 5, 3); }},
    {"HeaderRundThenMenuPi",
     [](Scenario& s) {
       s.key(key::CtrlF(4));
       // Six steps from RECHNEN pass SPEICHERN, LADEN, !, NEU and ? and stop on RUND.
       for (int i = 0; i < 6; ++i) s.key(key::Right);
       choose_from_main_menu(s.key(key::Enter), 3, 3);  // the user is on row 2, column 1 after RUND
     },
     "π+1="},
};

// Holds no state: the directory and the scenario are locals of the test body, so no command sees
// what another one did.
class WholeScreen : public ::testing::TestWithParam<Command> {};

TEST_P(WholeScreen, AfterTheCommand) {
  // Declared before the scenario, so it is destroyed after it.
  TempDir dir;
  dir.write("b.wez", sheet_file("2+2="));
  dir.write("weg.wez", sheet_file("weg"));
  // Plain text that did not come from encode_sheet, for the entries that load something that is no
  // sheet.
  dir.write("text.txt", "kein Blatt");
  dir.write("tx10.hlp", sheet_file("Hilfe"));
  Scenario s;
  // A computed task on row 2, the user at row 5, column 3.
  s.in(dir).type("1+1=").key(key::F(1)).go(5, 3);
  GetParam().keys(s);
  s.run();
  // Stops here if a command ended the program, as the Esc and Ende entries would if their "N" were
  // not obeyed.
  ASSERT_FALSE(s.ended());
  EXPECT_EQ(s.row(1).substr(0, 74), kHeader);
  // The rounding is read from the program after the command, so entries that switch it need no
  // expected value of their own.
  const std::string status =
      std::string(kStatus) +
      (s.program.ed.options.rounding == engine::Rounding::On ? "AN      " : "AUS     ");
  EXPECT_EQ(s.row(25), status);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 4), GetParam().row2);
  EXPECT_TRUE(s.rig.machine.video.cursor_visible());
  // Rows 1 and 25 belong to the header and the status line, which leaves 2 to 24 for the sheet.
  EXPECT_GE(s.cursor_row(), 2);
  EXPECT_LE(s.cursor_row(), 24);
  // Screen row 2 shows sheet line top_line. With the cursor on row 5 and top_line 1 this gives 5 +
  // 1 - 2 = 4, and the six cells read " 4    ".
  const int line = s.cursor_row() + s.program.ed.window.top_line - 2;
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 6),
            " " + std::to_string(line) + std::string(5 - std::to_string(line).size(), ' '));
  // The next character goes where the cursor shows, never into sheet line 0.
  const int row = s.cursor_row(), col = s.cursor_col();
  s.type("Q").run();
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
  EXPECT_EQ(s.cells({Row{row}, Col{col}}, 1), "Q");
}

// The generator turns the entry's name into the test's suffix, as in
// Commands/WholeScreen.AfterTheCommand/F3Loads, so one command can be run by filter.
INSTANTIATE_TEST_SUITE_P(Commands, WholeScreen, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
