// What the help texts, the manual pages and the README say a key does, held against the program:
// each case types the keys on the headless front and looks at what the user would see. A case
// fails when a key stops doing what its text tells, so the texts cannot drift from the program.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"
#include "terminal/dos_keys.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

// Searches the whole screen as one UTF-8 text, so a match anywhere counts. A string looked for
// must be distinctive, above all where a case expects it to be absent.
bool shows(const Scenario& s, const std::string& utf8) {
  return s.screen().find(utf8) != std::string::npos;
}

// Screen row r from column col, blanks at the end dropped.
std::string row_from(const Scenario& s, int r, int col) {
  // 81 - col is the number of cells from col to the right edge: column 1 reads 80 cells, column 5
  // reads 76.
  std::string text = s.cells({Row{r}, Col{col}}, 81 - col);
  // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is "".
  // The cases that expect an empty row rely on this.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The main menu's titles are reached with Right; Quit is the fifth.
Scenario& to_quit_menu(Scenario& s) {
  // ALT+F1 opens the menu on its first title, so the four Rights below end on the fifth. The call
  // to run is left to the caller, which chains the keys for an entry first.
  s.key(key::AltF(1));
  for (int i = 1; i < 5; ++i) s.key(key::Right);
  return s;
}

// One row of the table below. keys drives the program and must end with run; check gets the
// scenario as const and looks at the state left behind. The TempDir goes to both, so files laid
// down or saved by keys can be read back in check.
struct KeyStatement {
  const char* name;
  const char* statement;  // the corrected text, as the help says it
  std::function<void(Scenario&, const TempDir&)> keys;
  std::function<void(const Scenario&, const TempDir&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KeyStatement. Without it a failing case would print the parameter as raw bytes instead of the
// sentence that no longer holds.
void PrintTo(const KeyStatement& k, std::ostream* os) {
  *os << k.name << ": " << k.statement;
}

// Each entry becomes a test of its own with a fresh scenario, so entries may stand in any order
// and cannot build on one another. Screen row 2 is the first sheet row in view; row 1 holds the
// upper bar.
const KeyStatement kStatements[] = {
    {"EscLeavesTheMainMenuOpen", "Esc schließt das Menü nicht",
     [](Scenario& s, const TempDir&) { s.key(key::AltF(1)).key(key::Esc).run(); },
     [](const Scenario& s, const TempDir&) {
       // This entry belongs to the opened menu, so finding it after Esc proves that the menu is
       // still there.
       EXPECT_TRUE(shows(s, "Speichern    /  F2"));
       EXPECT_FALSE(s.ended());
     }},
    {"QuitZurueckReturnsToTheSheet", "Quit und Zurück führen ins Blatt zurück",
     [](Scenario& s, const TempDir&) {
       s.type("1+1=");
       // The Quit menu starts on Neu, which the next case picks with Enter alone; two Downs go on
       // to Zurück.
       to_quit_menu(s).key(key::Down).key(key::Down).key(key::Enter).run();
     },
     [](const Scenario& s, const TempDir&) {
       EXPECT_EQ(row_from(s, 2, 1), "1+1=");
       // The word stands in the Quit menu, so its absence shows that the menu has closed and the
       // sheet is back.
       EXPECT_FALSE(shows(s, "Zurück"));
     }},
    {"QuitNeuEmptiesTheSheetWithoutAQuestion", "Neu leert das Blatt ohne Rückfrage",
     [](Scenario& s, const TempDir&) {
       s.type("1+1=");
       to_quit_menu(s).key(key::Enter).run();
     },
     [](const Scenario& s, const TempDir&) {
       EXPECT_EQ(row_from(s, 2, 1), "");
       // Compares the whole sheet text, including the cells outside the screen, with that of a new
       // sheet.
       EXPECT_EQ(s.program.ed.sheet.display(), blanks(sheet::kNewSheetCells));
       EXPECT_FALSE(shows(s, "(J/N)"));
     }},
    {"UndoAndRedoKeys", "Rückgängig: STRG+Z oder ALT+Rücktaste. Wiederholen: STRG+Y.",
     [](Scenario& s, const TempDir&) {
       s.type("ab").key(key::Right).type("c");
       // Typing leaves "ab c". STRG+Z and ALT+Rücktaste undo twice and STRG+Y redoes once, which
       // ends at "ab". If either undo key failed, the redo would bring the c back; if the redo
       // failed, less than "ab" would be left.
       s.key("\x1A").key(key::ext(scan::kAltBackspace)).key("\x19").run();
     },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "ab"); }},
    {"AltYIsTheLetterY", "ALT+Y meint den Buchstaben Y auf jeder Tastatur",
     [](Scenario& s, const TempDir&) { s.key(terminal::dos_alt_key('y')).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_TRUE(shows(s, "Einheit2 (zB.  DM)")); }},
    {"AltZDoesNothing", "ALT+Z ist keine Kurztaste",
     [](Scenario& s, const TempDir&) { s.key(terminal::dos_alt_key('z')).run(); },
     [](const Scenario& s, const TempDir&) {
       // "Einheit" is the start of the text that ALT+Y shows in the case above, so this fails if Z
       // is taken for Y, the two letters that change places between German and US keyboards.
       EXPECT_FALSE(shows(s, "Einheit"));
       // One beep shows that the key arrived and was turned down, not that it got lost on the way.
       EXPECT_EQ(s.bells(), 1);
     }},
    {"ShiftFKeysAreTheAltFKeys", "Umschalt+F1 bis Umschalt+F10 tun, was ALT+F1 bis ALT+F10 tun",
     [](Scenario& s, const TempDir&) { s.key(key::ShiftF(1)).run(); },
     [](const Scenario& s, const TempDir&) {
       EXPECT_TRUE(shows(s, "Speichern    /  F2"));
       // The menu alone could hide a beep that came along with it; a key the program knows must
       // not ring.
       EXPECT_EQ(s.bells(), 0);
     }},
    {"KeysNotListedBeep", "STRG+F5, Umschalt+F11 und ALT+1 piepen und ändern nichts",
     [](Scenario& s, const TempDir&) {
       s.type("ab").key(key::CtrlF(5)).key(key::ext(scan::kShiftF11)).key(key::ext(scan::kAlt1));
       s.run();
     },
     [](const Scenario& s, const TempDir&) {
       // Three keys, three beeps: a key that was silently swallowed, or that did something without
       // a beep, makes the count wrong.
       EXPECT_EQ(s.bells(), 3);
       EXPECT_EQ(row_from(s, 2, 1), "ab");
     }},
    {"WegdruckShowsBlueOnCyan", "bei eingeschaltetem WEGDRUCK steht das Wort blau",
     [](Scenario& s, const TempDir&) { s.key(key::AltF(2)).run(); },
     [](const Scenario& s, const TempDir&) {
       // An attribute holds colour numbers, and the palette decides which colour the screen shows
       // for them. The checks go through the palette, so they hold even if the program uses other
       // attribute numbers for the same look.
       const auto& video = s.rig.machine.video;
       const std::uint8_t attr = s.attr({Row{1}, Col{48}});
       // Confirms that columns 48 to 55 hold the word, so that the attribute read at column 48 is
       // that of its first letter. If the bar's layout changes, this line fails first.
       EXPECT_EQ(s.cells({Row{1}, Col{48}}, 8), "WEGDRUCK");
       // The low four bits of a text attribute are the foreground; 1 is blue in the standard PC
       // colours.
       EXPECT_EQ(video.palette(attr & 15), 1) << "foreground shown blue";
       // Bits 4 to 6 are the background, and 3 is cyan. The mask 7 leaves out bit 7, which is no
       // part of the eight background colours.
       EXPECT_EQ(video.palette((attr >> 4) & 7), 3) << "background shown cyan";
       // The other words keep their white.
       EXPECT_EQ(video.palette(s.attr({Row{1}, Col{1}}) & 15), 15);
     }},
    {"KeyHelpShowsTheMostImportantKeysOnly", "ALT+H zeigt die wichtigsten Kurztasten",
     [](Scenario& s, const TempDir&) { s.key(key::Alt('h')).run(); },
     [](const Scenario& s, const TempDir&) {
       EXPECT_TRUE(shows(s, "TASTENBELEGUNG"));
       EXPECT_TRUE(shows(s, "ALT+F1"));
       // Keys that work but are left out of this short table. A key added to the box must be taken
       // off this list, and the help sentence looked at again.
       for (const char* missing : {"ALT+V", "ALT+M", "ALT+Y", "ALT+D", "ALT+U", "STRG+F3"}) {
         EXPECT_FALSE(shows(s, missing)) << missing;
       }
     }},
    {"TypedSharpSIsTheCosine", "ß auf der Tastatur rechnet als Cosinus",
     [](Scenario& s, const TempDir&) { s.type("ß0=").key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "ß0=   1"); }},
    {"TypedSquareSignSquares", "² auf der Tastatur quadriert",
     [](Scenario& s, const TempDir&) { s.type("3²=").key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "3²=   9"); }},
    {"SharpSInAWordIsACosine", "das ß in Straße ist ein Cosinus",
     [](Scenario& s, const TempDir&) { s.type("Straße 5+3=").key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "Straße 5+3=   4"); }},
    {"AltDInMidRowSplitsTheRow", "ALT+D fügt 80 Leerzeichen ab dem Cursor ein",
     [](Scenario& s, const TempDir&) { s.type("abcdef").go(2, 4).key(key::Alt('d')).run(); },
     [](const Scenario& s, const TempDir&) {
       // The 80 blanks go in between c and d, so "def" moves on by exactly one row and keeps its
       // columns 4 to 6. That is why the next line expects three blanks before it.
       EXPECT_EQ(row_from(s, 2, 1), "abc");
       EXPECT_EQ(row_from(s, 3, 1), "   def");
     }},
    {"AltDInColumnOneInsertsABlankRow", "in Spalte 1 entsteht eine leere Zeile",
     [](Scenario& s, const TempDir&) { s.type("abc").go(2, 1).key(key::Alt('d')).run(); },
     [](const Scenario& s, const TempDir&) {
       // With the cursor in column 1 nothing stays in front of the inserted blanks, so the whole
       // row moves down unchanged.
       EXPECT_EQ(row_from(s, 2, 1), "");
       EXPECT_EQ(row_from(s, 3, 1), "abc");
     }},
    {"AltURemoves80CharactersFromTheCursor", "ALT+U entfernt 80 Zeichen ab dem Cursor",
     [](Scenario& s, const TempDir&) {
       s.type("abcdef").key(key::Enter).type("ghij").go(2, 4).key(key::Alt('u')).run();
     },
     [](const Scenario& s, const TempDir&) {
       // From column 4 the 80 cells are the 77 up to the end of row 2 and the first three of row
       // 3, "ghi". The j behind them moves up into row 2, column 4, and row 3 is left blank.
       EXPECT_EQ(row_from(s, 2, 1), "abcj");
       EXPECT_EQ(row_from(s, 3, 1), "");
     }},
    {"CtrlF3LeavesHiddenBarsHidden", "STRG+F3 holt ausgeblendete Leisten nicht zurück",
     [](Scenario& s, const TempDir&) { s.key(key::Alt('f')).key(key::CtrlF(3)).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(s.row(25), std::string(80, ' ')); }},
    {"F1BringsHiddenBarsBack", "F1 zeigt die Leisten wieder an",
     [](Scenario& s, const TempDir&) { s.type("1+1=").key(key::Alt('f')).key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) {
       // The case above shows row 25 blank after ALT+F, so both bars seen here were drawn again by
       // F1.
       EXPECT_TRUE(s.row(25).starts_with("  MENÜ MIT ALT+F1"));
       EXPECT_TRUE(s.row(1).starts_with(" RECHNEN"));
     }},
    {"AltF5BeforeAnyMergeInsertsNothing", "vor dem ersten Mischen fügt ALT+F5 nichts ein",
     [](Scenario& s, const TempDir&) { s.type("abc").go(2, 1).key(key::AltF(5)).run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "abc"); }},
    {"AltF5InsertsTheLastMergedSheetAgain",
     "ALT+F5 fügt das zuletzt gemischte Blatt noch einmal ein",
     [](Scenario& s, const TempDir& dir) {
       // The text is made in code page 437, where a character is one byte and so one cell. Filling
       // it up with blanks to kNewSheetCells gives a piece as large as a new sheet.
       Text piece = "Kopf 1+1="_cp437;
       piece.resize(sheet::kNewSheetCells, ' ');
       // Display and calculation text may be the same here, because "Kopf 1+1=" has no character,
       // such as a comma or %, that the two hold differently.
       dir.write("kopf", sheet::encode_sheet(piece, piece, 0));
       s.in(dir).key(key::AltF(3)).type("kopf").key(key::Enter).run();
       // The merge has to be run before this, since ALT+F5 repeats the last merged sheet. Row 5
       // lies clear of the first copy's text in row 2, so both copies can be told apart.
       s.go(5, 1).key(key::AltF(5)).run();
     },
     [](const Scenario& s, const TempDir&) {
       EXPECT_EQ(row_from(s, 2, 1), "Kopf 1+1=");
       EXPECT_EQ(row_from(s, 5, 1), "Kopf 1+1=");
     }},
    {"StoreMarkBeforeANumberStoresNothing", "╨ vor einer Zahl: sie zählt als null",
     [](Scenario& s, const TempDir&) {
       s.key(key::Alt('v')).type("12*3=").key(key::Enter).type("1").key(key::Alt('m'));
       s.type("+5=").key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // The mark turns 12 into 0, and 0*3 gives 0 where the task without it would give 36.
       EXPECT_EQ(row_from(s, 2, 1), "╨12*3=   0");
       // 1╥ counts as 0 here, so 0+5 gives 5. Had the 1 been taken as a plain number, the result
       // would be 6.
       EXPECT_EQ(row_from(s, 3, 1), "1╥+5=   5");
     }},
    {"AnErrorStopsThePassInABox", "ein Fehler erscheint im Fenster FEHLFUNKTION",
     [](Scenario& s, const TempDir&) {
       // The failing task stands above a good one, so the case also shows that the box appears
       // although a later task could be worked out.
       s.type("3/0=").key(key::Enter).type("1+1=").key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       EXPECT_TRUE(shows(s, "FEHLFUNKTION"));
       EXPECT_TRUE(shows(s, "Division durch Null"));
     }},
    {"TasksBelowAnErrorStayEmpty", "die Aufgaben unter dem Fehler bleiben leer",
     [](Scenario& s, const TempDir&) {
       // The first error after the start computes the sheet once more and shows the box again.
       s.type("3/0=").key(key::Enter).type("1+1=").key(key::F(1)).key("x").key("x").run();
     },
     [](const Scenario& s, const TempDir&) {
       // Exact comparison: neither a result nor one of the two x keys may have been written into
       // these rows. The x keys went to closing the box, once for each time it was shown.
       EXPECT_EQ(row_from(s, 2, 1), "3/0=");
       EXPECT_EQ(row_from(s, 3, 1), "1+1=");
     }},
    {"ABlankSaveNameOpensTheMenuAndZurueckSavesNothing",
     "ein Leerzeichen als Name öffnet das Menü und Quit und Zurück speichern nichts",
     [](Scenario& s, const TempDir& dir) {
       s.in(dir).type("1+1=").key(key::F(2)).type("j").key(key::Enter);
       // The blank name opens the main menu on Datei; the keys go on inside that menu.
       s.type(" ").key(key::Enter);
       // The same four steps as in to_quit_menu, but without ALT+F1, because the blank name has
       // already opened the menu.
       for (int i = 1; i < 5; ++i) s.key(key::Right);
       s.key(key::Down).key(key::Down).key(key::Enter).run();
     },
     [](const Scenario& s, const TempDir& dir) {
       // The directory starts empty, so any file at all, even one with a blank name, would fail
       // here.
       EXPECT_TRUE(dir.names().empty());
       EXPECT_EQ(row_from(s, 2, 1), "1+1=");
     }},
    {"BlanksAroundATypedNameDoNotCount", "Leerzeichen vor und nach dem Namen zählen nicht",
     [](Scenario& s, const TempDir& dir) {
       // The \r inside typed text is the Enter key, so the blanks before it are still part of the
       // reply when the name is taken.
       s.in(dir).type("1+1=").key(key::F(2)).type("j").key(key::Enter).type("  a.wez  \r").run();
     },
     [](const Scenario&, const TempDir& dir) {
       // Comparing the full list also rules out a second file whose name kept its blanks.
       EXPECT_EQ(dir.names(), std::vector<std::string>{"a.wez"});
     }},
    {"AFileThatIsNoSheetIsNeitherLoadedNorWrittenOver",
     "eine andere Datei lädt WEZA nicht und F2 überschreibt sie nicht; die Meldung nennt sie "
     "keine Blattdatei",
     [](Scenario& s, const TempDir& dir) {
       dir.write("text.txt", "Einkauf\nBrot = 3\nMilch 2\n");
       s.in(dir).type("1+1=").key(key::F(3)).type("j").key(key::Enter).type("text.txt\r");
       // The first blank closes the box that F3 left; without it the F2 would be used up by that
       // box and the second half of the case would not take place.
       s.key(" ").key(key::F(2)).type("j").key(key::Enter).type("text.txt\r").run();
     },
     [](const Scenario& s, const TempDir& dir) {
       // F3 kept the sheet (the text would have put "rot = 3" on row 2); F2's box stands.
       EXPECT_TRUE(shows(s, "Keine Blattdatei: wird nicht überschrieben"));
       EXPECT_EQ(row_from(s, 2, 1).substr(0, 4), "1+1=");
       // The bytes must be exactly those written above, so a file that was emptied or rewritten
       // before the refusal would be noticed.
       EXPECT_EQ(dir.read("text.txt"), "Einkauf\nBrot = 3\nMilch 2\n");
     }},
    {"AResultOverwritesTheTextBehindItsEquals", "das Ergebnis überschreibt den Text hinter dem =",
     [](Scenario& s, const TempDir&) { s.type("1/3= Text dahinter ist weg").key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) {
       // The result takes 20 cells: three blanks, the point and 16 digits. The text behind the =
       // has 22 characters, so its last two, the "eg" of "weg", stay.
       EXPECT_EQ(row_from(s, 2, 1), "1/3=   .3333333333333333eg");
     }},
    {"APasteIsTypedLineUnderLine",
     "Text aus der Zwischenablage wird so getippt: Zeile für Zeile untereinander",
     [](Scenario& s, const TempDir&) {
       // Typed over the text there, as keys are, from column 5 of row 22; the sheet scrolls at
       // the bottom.
       s.go(22, 1).type("0123456789").go(22, 5).paste("eins\nzwei\ndrei\nvier").run();
     },
     [](const Scenario& s, const TempDir&) {
       // "eins" covers the 4567 at columns 5 to 8. The four lines start at row 22 and the last
       // would fall on row 25, so the sheet moves up by one and they end on rows 21 to 24. The
       // later lines begin in column 1, not in column 5.
       EXPECT_EQ(row_from(s, 21, 1), "0123eins89");
       EXPECT_EQ(row_from(s, 22, 1), "zwei");
       EXPECT_EQ(row_from(s, 23, 1), "drei");
       EXPECT_EQ(row_from(s, 24, 1), "vier");
     }},
    {"SectionOrHashBeforeANumberMakesItZero", "ein § oder # vor einer Zahl macht sie zu null",
     [](Scenario& s, const TempDir&) {
       s.type("#x 5+3=").key(key::Enter).type("§x (2+3)=").key(key::Enter);
       s.type("Nr#1 5+3=").key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // The # makes the 5 count as 0, so 0+3 gives 3 and not 8.
       EXPECT_EQ(row_from(s, 2, 1), "#x 5+3=   3");
       // The mark takes away the value of the whole bracket. If it hit the 2 alone, the result
       // would be 3.
       EXPECT_EQ(row_from(s, 3, 1), "§x (2+3)=   0");
       EXPECT_EQ(row_from(s, 4, 1), "Nr#1 5+3=   3");
     }},
    {"SectionAndHashAreSafeBetweenQuotesAndBehindTheLastTask",
     "sicher sind § und # zwischen Anführungszeichen und hinter der letzten Aufgabe",
     [](Scenario& s, const TempDir&) {
       s.type("\"Nr#1\" 5+3=").key(key::Enter).type("#1 §2").key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // Between quotes neither the # nor the digit counts: the # would turn the sum into 3, and a
       // 1 joined to the 5 would make it 18.
       EXPECT_EQ(row_from(s, 2, 1), "\"Nr#1\" 5+3=   8");
       // No = follows these marks, so there is no task for them to spoil and the row stays as
       // typed.
       EXPECT_EQ(row_from(s, 3, 1), "#1 §2");
       EXPECT_FALSE(shows(s, "FEHLFUNKTION"));
     }},
    {"PrintMarksBecomeBlanksAndNothingMoves",
     "im Ausdruck werden die Druckzeichen zu Leerzeichen und nichts verschiebt sich",
     [](Scenario& s, const TempDir&) {
       s.type("\"Hallo\" Welt &x& 1+1=").key(key::F(1)).key(key::AltF(4)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // ASSERT ends the check here when too few lines were printed; with EXPECT the next line
       // would read past the end of the vector.
       ASSERT_GE(s.rig.printer.lines.size(), 2u);
       // Both quotes turn into blanks, and &x& into three, the x included. With the blank on
       // either side of it that makes five between "Welt" and "1+1=", the same distance as in the
       // sheet.
       EXPECT_TRUE(s.rig.printer.lines[1].starts_with(" Hallo  Welt     1+1=  2"))
           << s.rig.printer.lines[1];
       // The marks are replaced in the printout alone; the sheet keeps them.
       EXPECT_EQ(row_from(s, 2, 1), "\"Hallo\" Welt &x& 1+1=   2");
     }},
    {"AnEmptyPlaceholderReplyKeepsTheOldValue", "die Eingabetaste allein behält den alten Wert",
     [](Scenario& s, const TempDir&) {
       // The box with both values takes the key after each reply.
       s.type("!=").key(key::F(4)).type("7\r").key(" ").key(key::F(4)).key(key::Enter);
       // Closes the box of the second F4, so that the rows can be read without it.
       s.key(" ").run();
     },
     [](const Scenario& s, const TempDir&) {
       EXPECT_EQ(row_from(s, 2, 1), "!=   7");
       EXPECT_FALSE(shows(s, "Korrigieren Sie die Eingabe"));
     }},
    {"APlaceholderReplyWithoutANumberIsRefused",
     "eine Eingabe wie abc weist WEZA mit »Korrigieren Sie die Eingabe« zurück",
     [](Scenario& s, const TempDir&) { s.type("!=").key(key::F(4)).type("abc\r").run(); },
     [](const Scenario& s, const TempDir&) {
       EXPECT_TRUE(shows(s, "Korrigieren Sie die Eingabe"));
       // The question is still on the screen, so the refused reply has not ended the entry, and
       // the sheet below has no value yet.
       EXPECT_TRUE(shows(s, "Platzhalter  (!) =  ?"));
       EXPECT_EQ(row_from(s, 2, 1), "!=");
     }},
    {"AltNOnAnUnnamedSheetWritesNothingButMovesOn",
     "für ein Blatt ohne Namen schreibt ALT+N nichts; der Cursor rückt eine Spalte weiter",
     [](Scenario& s, const TempDir&) { s.type("abc").go(2, 1).key(key::Alt('n')).type("x").run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "axc"); }},
    {"CtrlF1MovesTheCursorOnAfterTheFirstMark",
     "STRG+F1 am ersten Zeichen markiert den Anfang; der Cursor rückt eine Spalte weiter",
     [](Scenario& s, const TempDir&) { s.type("abc").go(2, 1).key(key::CtrlF(1)).type("x").run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_EQ(row_from(s, 2, 1), "axc"); }},
    {"AnEleventhStoreMarkIsErrorNine", "auch ein elftes ╨ in einem Durchgang ist Fehlernummer 9",
     [](Scenario& s, const TempDir&) {
       // Writes one task per row, on rows 2 to 12, so that the marks are met one after another in
       // a single pass.
       for (int k = 0; k < 11; ++k) s.key(key::Alt('v')).type("1=").key(key::Enter);
       s.key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // Row 11 holds the tenth mark and still gets its result; row 12 holds the eleventh, where
       // the pass stops without writing one.
       EXPECT_EQ(row_from(s, 11, 1), "╨1=   0");
       EXPECT_EQ(row_from(s, 12, 1), "╨1=");
       EXPECT_TRUE(shows(s, "Es ist Fehlernummer 9 aufgetreten"));
     }},
    {"ATypedCommaOpensTheDecimalPointBox",
     "getippt öffnet ein Komma das Fenster INFO DEZIMALPUNKT; die nächste Taste schließt es "
     "und schreibt nichts",
     [](Scenario& s, const TempDir&) { s.type("1,").run(); },
     [](const Scenario& s, const TempDir&) { EXPECT_TRUE(shows(s, "DEZIMALPUNKT")); }},
    {"TheKeyThatClosesTheDecimalPointBoxWritesNothing",
     "die nächste Taste schließt das Fenster und schreibt nichts",
     [](Scenario& s, const TempDir&) { s.type("1,5").run(); },
     [](const Scenario& s, const TempDir&) {
       EXPECT_FALSE(shows(s, "DEZIMALPUNKT"));
       // The comma itself was written before the box opened. The 5 served to close the box and is
       // missing from the row.
       EXPECT_EQ(row_from(s, 2, 1), "1,");
     }},
    {"StepPrintingAtTheTopOfTheSheet",
     "WEGDRUCK druckt für die erste Aufgabe oben im Blatt die Aufgabe und jeden Schritt",
     [](Scenario& s, const TempDir&) {
       // WEGDRUCK has to be on before F1, because the steps are printed while the sheet is being
       // computed.
       s.key(key::AltF(2)).type("(2+3)*(4+1)=").key(key::F(1)).run();
     },
     [](const Scenario& s, const TempDir&) {
       // The task's line keeps the two cells behind its "=".
       const std::vector<std::string> expected = {
           "", "(2+3)*(4+1)=  ", "", " 5*(4+1)=", "", " 5* 5=  25", ""};
       // The whole list is compared, blank lines included. Each step puts a value in place of what
       // it worked out: (2+3) becomes " 5", then (4+1) becomes " 5", and 5*5 ends the task with
       // 25.
       EXPECT_EQ(s.rig.printer.lines, expected);
     }},
    {"StepPrintingAfterTextStartsEachStepWithIt",
     "Text vor der Aufgabe steht vor jedem Schritt: je Zeile 80 Zeichen und Buchstaben als "
     "Leerzeichen",
     [](Scenario& s, const TempDir&) {
       s.type("Text oben").key(key::Enter).key(key::AltF(2)).type("(2+3)*(4+1)=").key(key::F(1));
       s.run();
     },
     [](const Scenario& s, const TempDir&) {
       // The text row above the task counts as 80 cells, and its letters are printed as blanks.
       // "Text oben" therefore shows up as 80 blanks in front of the task and of each step.
       const std::string before(80, ' ');
       // The checks below read up to index 5, so a shorter printout must stop the case here.
       ASSERT_EQ(s.rig.printer.lines.size(), 7u);
       EXPECT_EQ(s.rig.printer.lines[1], before + "(2+3)*(4+1)=  ");
       EXPECT_EQ(s.rig.printer.lines[3], before + " 5*(4+1)=");
       EXPECT_EQ(s.rig.printer.lines[5], before + " 5* 5=  25");
     }},
    {"AWheelNotchMovesTheCursorThreeRows",
     "ein Rad-Raster bewegt den Cursor drei Zeilen wie Pfeil nach unten; das Blatt rollt nicht",
     [](Scenario& s, const TempDir&) {
       // Has to come before the wheel step is pushed, so that the step reaches a machine that has
       // a mouse.
       s.rig.machine.mouse.set_installed(true);
       s.type("oben").key(key::Right).run();
       s.rig.front.push(headless::MouseWheelStep{1});
       s.run();
     },
     [](const Scenario& s, const TempDir&) {
       // From row 2 three rows down is row 5. Column 6 comes from the four letters and the Right
       // key and must not change.
       EXPECT_EQ(s.cursor_row(), 5);
       EXPECT_EQ(s.cursor_col(), 6);
       // The text is still on row 2, so the cursor moved and the sheet did not scroll.
       EXPECT_EQ(row_from(s, 2, 1), "oben");
     }},
    {"ABlankAfterEscJoinsTheNameAndSavesUnderIt",
     "nach Esc als erster Taste gehört ein Leerzeichen zum Namen: die Eingabetaste speichert "
     "unter ihm",
     [](Scenario& s, const TempDir& dir) {
       s.in(dir).type("1+1=").key(key::F(2)).type("j").key(key::Enter).type("b.wez\r").run();
       // Esc as the first key makes the difference to the case with the blank name above: there
       // the blank replaced the name and opened the menu, here it is added to b.wez.
       s.type("x").key(key::F(2)).type("j").key(key::Enter).key(key::Esc).type(" \r").run();
     },
     [](const Scenario& s, const TempDir& dir) {
       // One name in the list means that the added blank did not lead to a second file.
       EXPECT_EQ(dir.names(), std::vector<std::string>{"b.wez"});
       // Written again, with the x typed after the first save.
       EXPECT_NE(dir.read("b.wez").find('x'), std::string::npos);
       EXPECT_FALSE(shows(s, "Speichern    /  F2"));
     }},
    {"TheFileBeginsWithTheHiddenRowZero",
     "die Blattdatei beginnt mit der verborgenen Zeile 0; Bildschirmzeile 2 ist Zeile 1",
     [](Scenario& s, const TempDir& dir) {
       s.in(dir).type("1+1=").key(key::F(2)).type("j").key(key::Enter).type("a.wez\r").run();
     },
     [](const Scenario&, const TempDir& dir) {
       // The file holds one byte "A", then the 80 blanks of row 0, then the row shown on screen
       // row 2. Its text therefore begins at byte offset 81.
       EXPECT_TRUE(dir.read("a.wez").starts_with("A" + std::string(80, ' ') + "1+1="));
     }},
    {"DigitsOfNearbyWordsJoinTheNumber", "Ziffern naher Wörter gehören zur Zahl: Zeile 1: 1*2 = 22",
     [](Scenario& s, const TempDir&) { s.type("Zeile 1: 1*2 =").key(key::F(1)).run(); },
     [](const Scenario& s, const TempDir&) {
       // The 1 of "Zeile 1:" joins the 1 of the task to make 11, and 11*2 gives 22.
       EXPECT_EQ(row_from(s, 2, 1), "Zeile 1: 1*2 =   22");
     }},
};

class KeyStatements : public ::testing::TestWithParam<KeyStatement> {};

TEST_P(KeyStatements, TheKeyDoesWhatTheTextSays) {
  // Declared before the scenario so that it is destroyed after it: s.in(dir) may have made this
  // directory the one the program works in.
  TempDir dir;
  Scenario s;
  GetParam().keys(s, dir);
  GetParam().check(s, dir);
}

// The name becomes part of the test's name, so GoogleTest requires it to be unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HelpTexts, KeyStatements, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
