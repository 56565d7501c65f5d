// A paste is typing that never jumps back: on the sheet its line ends go on to the next sheet
// line (scrolling as Down does), its commas are written without the note box eating the next
// character, and one note follows the paste; in a dialog it ends at its first line end and never
// submits. The pastes come as the terminal front delivers them: pasted keys, then the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

bool shows(const Scenario& s, const std::string& utf8) {
  return s.screen().find(utf8) != std::string::npos;
}

std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// The display text from sheet line `line` on, to its end.
std::string display_from(const Scenario& s, int line) {
  return s.display(pos(line, 1), s.program.ed.sheet.size());
}

std::string numbered_lines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += (k > 1 ? "\n" : "") + ("Zeile " + std::to_string(k));
  return text;
}

TEST(SheetPaste, ThirtyLinesAtTheTopLandLineByLineInOrder) {
  Scenario s;
  s.paste(numbered_lines(30)).run();
  EXPECT_EQ(s.display(1, 80), padded(""));  // sheet line 0, behind the header bar, untouched
  for (int k = 1; k <= 30; ++k) {
    EXPECT_EQ(s.display(pos(k, 1), 80), padded("Zeile " + std::to_string(k))) << "line " << k;
    EXPECT_EQ(s.calc(pos(k, 1), 80), padded("Zeile " + std::to_string(k))) << "line " << k;
  }
  EXPECT_EQ(display_from(s, 31).find_first_not_of(' '), std::string::npos);
  // The sheet scrolled as the paste went down: lines 8 to 30 stand on rows 2 to 24.
  EXPECT_EQ(s.row(2), padded("Zeile 8"));
  EXPECT_EQ(s.row(24), padded("Zeile 30"));
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 9);
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 4), " 30 ");
}

TEST(SheetPaste, CommasKeepEveryCharacterAndOneNoteFollowsThePaste) {
  Scenario s;
  s.paste("Brot 3,50 EUR\nMilch 1,19").run();
  EXPECT_EQ(s.display(pos(1, 1), 80), padded("Brot 3,50 EUR"));
  EXPECT_EQ(s.display(pos(2, 1), 80), padded("Milch 1,19"));
  // As a typed comma: the display text alone, the calculation cell keeps its blank.
  EXPECT_EQ(s.calc(pos(1, 1), 13), "Brot 3 50 EUR");
  EXPECT_EQ(s.calc(pos(2, 1), 10), "Milch 1 19");
  // After the paste, one note says that commas came.
  EXPECT_TRUE(shows(s, "INFO  DEZIMALPUNKT"));
  EXPECT_TRUE(shows(s, "Der eingefügte Text enthält Kommas."));
  EXPECT_TRUE(shows(s, "Zahlen bitte mit Dezimalpunkt statt Komma schreiben !"));

  Scenario t;
  t.paste("Brot 3,50 EUR\nMilch 1,19").type(" ").type("y").run();  // the blank closes the note
  EXPECT_FALSE(shows(t, "DEZIMALPUNKT"));
  EXPECT_EQ(t.display(pos(2, 1), 80), padded("Milch 1,19y"));
  EXPECT_EQ(t.display(pos(1, 1), 80), padded("Brot 3,50 EUR"));
}

TEST(SheetPaste, APasteWithoutCommasShowsNoNote) {
  Scenario s;
  s.paste("Brot 3.50 EUR").type("y").run();
  EXPECT_FALSE(shows(s, "DEZIMALPUNKT"));
  EXPECT_EQ(s.display(pos(1, 1), 14), "Brot 3.50 EURy");
}

TEST(SheetPaste, TheNoteOfTwoQueuedPastesComesOnceAfterTheLastAndTakesNoPastedCharacter) {
  Scenario s;
  s.run();  // the welcome screen's key, then the sheet waits
  auto& keyboard = s.rig.machine.keyboard;
  for (const char* text : {"1,5\n", "2,5"}) {
    for (const char* c = text; *c != '\0'; ++c) keyboard.push_pasted(std::string(1, *c));
    keyboard.end_paste();
  }
  s.run();
  EXPECT_EQ(s.display(pos(1, 1), 3), "1,5");
  EXPECT_EQ(s.display(pos(2, 1), 3), "2,5");
  EXPECT_TRUE(shows(s, "Der eingefügte Text enthält Kommas."));
}

// The pasted line end on row 24 and below is Down: the same scroll, the same sheet depth and
// scroll counter, the same texts as typing with Down and Left.
TEST(SheetPaste, BelowRowTwentyFourALineEndScrollsAsDownDoes) {
  Scenario pasted;
  pasted.go(24, 1).paste("a\nb\nc").run();
  Scenario typed;
  typed.go(24, 1).type("a").key(key::Down).key(key::Left).type("b").key(key::Down);
  typed.key(key::Left).type("c").run();
  EXPECT_EQ(pasted.program.ed.window.top_line, 3);
  EXPECT_EQ(pasted.program.ed.window.top_line, typed.program.ed.window.top_line);
  EXPECT_EQ(pasted.program.ed.window.sheet_depth, typed.program.ed.window.sheet_depth);
  EXPECT_EQ(pasted.program.ed.file.scroll_counter, typed.program.ed.file.scroll_counter);
  EXPECT_EQ(pasted.program.ed.sheet.display(), typed.program.ed.sheet.display());
  EXPECT_EQ(pasted.program.ed.sheet.calc(), typed.program.ed.sheet.calc());
  EXPECT_EQ(pasted.screen(), typed.screen());
  EXPECT_EQ(pasted.display(pos(25, 1), 1), "c");
}

TEST(SheetPaste, ALineEndOnTheStatusRowGoesToTheLineBelowIt) {
  Scenario s;
  s.go(24, 1).key(key::Enter).paste("\nz").run();  // Enter on row 24 leaves the cursor on row 25
  EXPECT_EQ(s.program.ed.window.top_line, 3);
  EXPECT_EQ(s.display(pos(25, 1), 80), padded("z"));
  EXPECT_EQ(display_from(s, 1).find_first_not_of(' '),
            static_cast<std::size_t>(pos(25, 1) - pos(1, 1)));  // z alone
  EXPECT_EQ(s.row(24), padded("z"));
}

TEST(SheetPaste, ALineOfEightyCharactersTakesOneSheetLineALongerOneTwo) {
  const std::string eighty(80, 'x'), hundred(100, 'y');
  Scenario s;
  s.paste(eighty + "\nnext\n" + hundred + "\nlast\n\nafter blank").run();
  EXPECT_EQ(s.display(pos(1, 1), 80), eighty);
  EXPECT_EQ(s.display(pos(2, 1), 80), padded("next"));
  EXPECT_EQ(s.display(pos(3, 1), 160), padded(hundred.substr(0, 80)) + padded(hundred.substr(80)));
  EXPECT_EQ(s.display(pos(5, 1), 80), padded("last"));
  EXPECT_EQ(s.display(pos(6, 1), 80), padded(""));
  EXPECT_EQ(s.display(pos(7, 1), 80), padded("after blank"));
}

TEST(SheetPaste, TabMovesAsTabAndGoesOnToTheNextLineAtTheRowsEnd) {
  Scenario s;
  s.paste("1\t2\n" + std::string(65, '-') + "\t3").run();
  EXPECT_EQ(s.display(pos(1, 1), 13), "1" + std::string(10, ' ') + "2 ");
  EXPECT_EQ(s.display(pos(2, 1), 80), padded(std::string(65, '-')));
  EXPECT_EQ(s.display(pos(3, 1), 2), "3 ");
}

// The header bar is no place to write, for a paste as for typing: nothing of it is written, no
// header word runs (its line ends are no Enter), and one bell rings for the whole paste.
TEST(SheetPaste, APasteOnTheHeaderBarWritesNothingAndRunsNoHeaderCommand) {
  Scenario s;
  s.type("2+2 =").key(key::Home).key(key::Up).run();  // Up from row 2: RECHNEN is highlighted
  const int bells = s.bells();
  s.paste("7\n1+1 =\nx").run();
  EXPECT_EQ(s.display(1, 80), padded(""));
  EXPECT_EQ(s.row(2), padded("2+2 ="));  // no result: RECHNEN did not run
  EXPECT_EQ(s.display(pos(2, 1), 80), padded(""));
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(s.cursor_row(), 1);
  s.key(key::Down).key(key::Home).paste("3").run();  // on the sheet a paste is typed again
  EXPECT_EQ(s.row(2), padded("3+2 ="));
}

TEST(SheetPaste, ControlCharactersInAPasteAreNoCommands) {
  Scenario s;
  s.paste(
       "a\x1b"
       "b\x08"
       "c\x01\x7f"
       "d\x1a")
      .type("!")
      .run();
  EXPECT_FALSE(shows(s, "wirklich verlassen"));
  EXPECT_EQ(s.display(pos(1, 1), 6), "abc⌂d!");
  EXPECT_FALSE(s.ended());
}

// A paste whose end marker was lost ends when the front says so (after its pause): until then
// its keys are a paste, afterwards keys are commands again.
TEST(SheetPaste, APasteEndsWhenTheFrontEndsItWithoutItsMarker) {
  Scenario s;
  s.rig.front.push(headless::PasteStep{"4,5", std::nullopt});
  s.run();
  EXPECT_EQ(s.display(pos(1, 1), 3), "4,5");
  EXPECT_FALSE(shows(s, "DEZIMALPUNKT"));
  s.rig.front.push(headless::PasteEndStep{});
  s.run();
  EXPECT_TRUE(shows(s, "Der eingefügte Text enthält Kommas."));

  // The note closed by a key, Esc is the quit question again.
  Scenario t;
  t.rig.front.push(headless::PasteStep{"4,5", std::nullopt});
  t.idle(2000);
  t.rig.front.push(headless::PasteEndStep{});
  t.key(" ").key(key::Esc).run();
  EXPECT_FALSE(shows(t, "DEZIMALPUNKT"));
  EXPECT_TRUE(shows(t, "wirklich verlassen"));
  EXPECT_EQ(t.display(pos(1, 1), 4), "4,5 ");
}

// The terminal front cuts a paste beyond 64 KB and drops the rest: the program says so with
// error 15 and keeps what came.
TEST(SheetPaste, ACutPasteIsErrorFifteenAndKeepsWhatCame) {
  Scenario s;
  s.rig.front.push(headless::PasteStep{"1+1 =\n2+2 =", platform::PasteEnd::Cut});
  s.run();
  EXPECT_TRUE(shows(s, "FEHLFUNKTION"));
  EXPECT_TRUE(shows(s, "Zeichenkette über 64Kbyte Grenze getreten !!!"));
  EXPECT_EQ(s.display(pos(1, 1), 5), "1+1 =");
  EXPECT_EQ(s.display(pos(2, 1), 5), "2+2 =");

  Scenario t;
  t.rig.front.push(headless::PasteStep{"1+1 =\n2+2 =", platform::PasteEnd::Cut});
  t.key(" ").run();
  EXPECT_FALSE(shows(t, "FEHLFUNKTION"));
  EXPECT_EQ(t.display(pos(1, 1), 80), padded("1+1 ="));
  EXPECT_EQ(t.display(pos(2, 1), 80), padded("2+2 ="));
}

// As long a paste as the front lets through, all of line ends: it lands line by line and the
// program still answers the next key.
TEST(SheetPaste, APasteOfTheLongestLengthLandsWhole) {
  std::string text;
  while (text.size() + 6 <= 64 * 1024) text += "1+1 =\n";
  const int lines = static_cast<int>(text.size() / 6);
  Scenario s;
  s.paste(text).type("E").run();
  EXPECT_EQ(s.display(pos(1, 1), 5), "1+1 =");
  EXPECT_EQ(s.display(pos(lines, 1), 5), "1+1 =");
  EXPECT_EQ(s.display(pos(lines + 1, 1), 2), "E ");
  EXPECT_EQ(s.row(24).substr(0, 1), "E");
}

// --- a paste into a dialog ---

struct DialogCase {
  const char* name;
  std::function<void(Scenario&)> open;
  const char* open_shows;   // on the screen while the dialog waits
  const char* first_line;   // the paste's first line
  const char* field_shows;  // on the screen after the paste ("" for a dialog without a field)
  std::function<void(Scenario&)> finish;
  std::function<void(const Scenario&, const TempDir&)> after;
};

void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.name;
}

const DialogCase kDialogs[] = {
    {"SaveQuestion", [](Scenario& s) { s.key(key::F(2)); }, "wirklich speichern", "J", "(J/N) ? J",
     [](Scenario& s) { s.key(key::Enter); },
     [](const Scenario& s, const TempDir&) { EXPECT_TRUE(shows(s, " SPEICHERN ")); }},
    {"NameField", [](Scenario& s) { s.key(key::F(2)).type("J").key(key::Enter); }, " SPEICHERN ",
     "abc.wez", "abc.wez", [](Scenario& s) { s.key(key::Enter); },
     [](const Scenario&, const TempDir& dir) {
       EXPECT_EQ(dir.names(), std::vector<std::string>{"abc.wez"});
     }},
    {"FileList", [](Scenario& s) { choose_from_main_menu(s, 1, 2); }, "Andere Eingaben mit Tab",
     "abc", "", [](Scenario& s) { s.key(key::Esc); },
     [](const Scenario& s, const TempDir& dir) {
       EXPECT_TRUE(dir.names().empty());
       EXPECT_EQ(s.row(2).substr(0, 5), "7*7 =");
     }},
    {"FileListInput", [](Scenario& s) { choose_from_main_menu(s, 1, 2).key(key::Tab); },
     " Selektion ", "abc.wez", "abc.wez", [](Scenario& s) { s.key(key::Esc).key(key::Esc); },
     [](const Scenario&, const TempDir& dir) { EXPECT_TRUE(dir.names().empty()); }},
    {"Placeholder", [](Scenario& s) { s.key(key::F(4)); }, "Platzhalter  (!)", "5", "(!) =  ? 5",
     [](Scenario& s) { s.key(key::Enter); },
     [](const Scenario& s, const TempDir&) {
       EXPECT_TRUE(shows(s, "Der Platzhalter ! hat den Wert  5")) << s.screen();
     }},
    {"QuitQuestion", [](Scenario& s) { s.key(key::Esc); }, "wirklich verlassen", "j", "(J/N) ? j",
     [](Scenario& s) { s.key(key::Enter); },
     [](const Scenario& s, const TempDir&) { EXPECT_TRUE(s.ended()); }},
};

class DialogPaste : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogPaste, EndsAtItsFirstLineEndAndNeverSubmits) {
  const DialogCase& c = GetParam();
  const std::string text = std::string(c.first_line) + "\nzzz\nyyy";
  TempDir dir;
  Scenario s;
  s.in(dir).type("7*7 =");
  c.open(s);
  s.paste(text).run();
  EXPECT_FALSE(s.ended());
  EXPECT_TRUE(shows(s, c.open_shows)) << s.screen();
  EXPECT_TRUE(shows(s, c.field_shows)) << s.screen();
  EXPECT_FALSE(shows(s, "zzz"));
  EXPECT_TRUE(dir.names().empty());

  // Closed by the user's own key: the rest of the paste never reaches the sheet.
  Scenario t;
  t.in(dir).type("7*7 =");
  c.open(t);
  t.paste(text);
  c.finish(t);
  t.run();
  c.after(t, dir);
  EXPECT_EQ(t.program.ed.sheet.display().find("zzz"), std::string::npos);
  EXPECT_EQ(t.program.ed.sheet.display().find("yyy"), std::string::npos);
  EXPECT_EQ(t.display(pos(1, 1), 80), padded("7*7 ="));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogPaste, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                           return std::string(info.param.name);
                         });

// A box that a paste's first character closes took that paste: none of the rest lands on the
// sheet unseen.
TEST(SheetPaste, APasteThatClosesABoxIsNotTypedOntoTheSheet) {
  Scenario s;
  s.type("1,").paste("x+1 =\nnoch mehr").type("y").run();  // the comma's note takes the paste
  EXPECT_FALSE(shows(s, "DEZIMALPUNKT"));
  EXPECT_EQ(s.display(pos(1, 1), 80), padded("1,y"));
  EXPECT_EQ(s.display(pos(2, 1), 80), padded(""));
}

}  // namespace
}  // namespace weza::test
