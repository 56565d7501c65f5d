// Scenario tests of the line, character and symbol commands, the header bar and block editing.
#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

void expect_equal_lengths(const Scenario& s) {
  EXPECT_EQ(s.program.ed.sheet.calc().size(), s.program.ed.sheet.display().size());
}

TEST(Switches, RoundingTwiceLeavesTheStatusLineAsItWas) {
  Scenario s;
  s.key(key::Alt('r')).run();
  // The blanks are compared too: "AN" written over "AUS" without them would leave "ANS".
  EXPECT_EQ(s.cells({Row{25}, Col{73}}, 8), "AN      ");
  EXPECT_EQ(s.attr({Row{25}, Col{73}}), 0x30);
  s.key(key::Alt('r')).run();
  EXPECT_EQ(s.cells({Row{25}, Col{73}}, 8), "AUS     ");
  EXPECT_EQ(s.program.ed.options.rounding, engine::Rounding::Off);
}

TEST(Switches, WegdruckShowsInBlackOnCyanAndTwiceChangesNothing) {
  Scenario s;
  s.type("ab").key(key::AltF(2)).run();
  EXPECT_EQ(s.attr({Row{1}, Col{48}}), 0x30);
  EXPECT_EQ(s.attr({Row{1}, Col{47}}), 0x3F);
  s.key(key::AltF(2)).run();
  EXPECT_EQ(s.attr({Row{1}, Col{48}}), 0x3F);
  EXPECT_EQ(s.display(81, 2), "ab");
  EXPECT_EQ(s.program.ed.sheet.calc().size(), 2000u);
}

TEST(Switches, AltFBlanksTheBarsUntilTheNextRedraw) {
  Scenario s;
  s.key(key::Alt('f')).run();
  EXPECT_EQ(s.row(25), std::string(80, ' '));
  EXPECT_EQ(s.row(1).substr(0, 70), std::string(70, ' '));
  // substr counts from 0, so this is the line number field in columns 75 to 77, which stays when
  // the rest of the bar goes blank.
  EXPECT_EQ(s.row(1).substr(74, 3), " 0 ");
  EXPECT_EQ(s.cursor_row(), 1);
  s.key(key::Down).run();
  EXPECT_NE(s.row(1).find("RECHNEN"), std::string::npos);
}

TEST(Symbols, KeysWriteTheirGlyphIntoBothTexts) {
  struct Case {
    std::string key;
    const char* glyph;
  } cases[] = {{key::F(10), "√"},    {key::Alt('a'), "Æ"}, {key::AltF(10), "∩"},
               {key::AltF(9), "ε"},  {key::AltF(8), "@"},  {key::F(9), "²"},
               {key::Alt('s'), "α"}, {key::Alt('c'), "ß"}, {key::Alt('t'), "Γ"},
               {key::Alt('v'), "╨"}, {key::Alt('m'), "╥"}, {key::F(7), "π"}};
  for (const auto& c : cases) {
    // A new sheet for each key, so that every glyph lands at position 81.
    Scenario s;
    s.key(c.key).run();
    EXPECT_EQ(s.display(81, 1), c.glyph) << c.glyph;
    EXPECT_EQ(s.calc(81, 1), c.glyph) << c.glyph;
    // The row comes as UTF-8, where a glyph such as √ has several bytes but fills one cell; the
    // length is therefore taken from the glyph.
    EXPECT_EQ(s.row(2).substr(0, std::string(c.glyph).size()), c.glyph);
    EXPECT_EQ(s.cursor_col(), 2) << c.glyph;
  }
}

TEST(Symbols, F8WritesPercentHeldAsQuarter) {
  Scenario s;
  s.key(key::F(8)).run();
  EXPECT_EQ(s.display(81, 1), "%");
  EXPECT_EQ(s.program.ed.sheet.calc()[80], '\xAC');
}

TEST(Symbols, AltF6AlternatesTheBraces) {
  Scenario s;
  // The key changes sides each time it is pressed: opening, closing, opening.
  s.key(key::AltF(6)).key(key::AltF(6)).key(key::AltF(6)).run();
  EXPECT_EQ(s.display(81, 3), "{}{");
  EXPECT_EQ(s.calc(81, 3), "{}{");
}

TEST(Inserting, InsAtColumn80MovesTheCharacterToTheNextRow) {
  Scenario s;
  s.go(5, 80).type("x");
  s.go(5, 80).key(key::Ins).run();
  EXPECT_EQ(s.display(pos(4, 80), 2), " x");
  EXPECT_EQ(s.calc(pos(4, 80), 2), " x");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2001u);
  expect_equal_lengths(s);
  EXPECT_EQ(s.row(6).substr(0, 1), "x");
}

TEST(Inserting, AltLAtColumn80OnlyBlanksThatCell) {
  Scenario s;
  s.go(5, 79).type("yx").type("z");  // z lands on row 6, column 1
  s.go(5, 80).key(key::Alt('l')).run();
  EXPECT_EQ(s.display(pos(4, 79), 3), "y z");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
}

TEST(Inserting, AltLShiftsOnlyTheRestOfTheRow) {
  Scenario s;
  s.go(3, 1).type("abc");
  s.go(4, 1).type("def");
  s.go(3, 2).key(key::Alt('l')).run();
  EXPECT_EQ(s.display(pos(2, 1), 4), "a bc");
  EXPECT_EQ(s.display(pos(3, 1), 3), "def");
  EXPECT_EQ(s.program.ed.sheet.calc().size(), 2000u);
}

TEST(Rows, AltUAtColumnOneDeletesTheRowAndAppendsABlankRow) {
  Scenario s;
  s.go(3, 1).type("first");
  s.go(4, 1).type("second");
  s.go(3, 1).key(key::Alt('u')).run();
  EXPECT_EQ(s.display(pos(2, 1), 6), "second");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
  EXPECT_EQ(s.display(1921, 80), std::string(80, ' '));
  expect_equal_lengths(s);
}

TEST(Rows, AltUAtColumnTenJoinsTheRows) {
  Scenario s;
  s.go(3, 1).type("AAAAAAAAAAAA");
  s.go(4, 1).type("BBBBBBBBBBBB");
  s.go(3, 10).key(key::Alt('u')).run();
  // 80 cells are removed from the cursor on: columns 10 to 80 of row 3 and columns 1 to 9 of row
  // 4. Nine A remain, followed by the last three of the twelve B.
  EXPECT_EQ(s.display(pos(2, 1), 12), "AAAAAAAAABBB");
}

TEST(Rows, AltDAtRow24PushesTheRowBelowTheWindow) {
  Scenario s;
  s.go(24, 1).type("bottom");
  s.go(24, 1).key(key::Alt('d')).run();
  EXPECT_EQ(s.display(pos(24, 1), 6), "bottom");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2080u);
  EXPECT_EQ(s.row(24), std::string(80, ' '));
  expect_equal_lengths(s);
}

TEST(Characters, DelAtTheLastPositionKeepsTheLength) {
  Scenario s;
  s.key(key::End).key(key::Down).run();  // top line 2: row 24 shows positions 1921..2000
  // "q" typed at column 79 and moved to column 80 by ALT+L: typed at column 80 itself it would
  // take the window (and the sheet) a line further down.
  s.go(24, 79).type("q").go(24, 79).key(key::Alt('l')).run();
  ASSERT_EQ(s.display(2000, 1), "q");
  s.go(24, 80).key(key::Del).run();
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
  EXPECT_EQ(s.display(2000, 1), " ");
}

TEST(Characters, DelPullsTheRestLeft) {
  Scenario s;
  s.type("abcd").key(key::Home).key(key::Right).key(key::Del).run();
  EXPECT_EQ(s.display(81, 4), "acd ");
  EXPECT_EQ(s.calc(81, 4), "acd ");
}

TEST(Merge, AltF5BeforeAnyMergeChangesNoText) {
  Scenario s;
  s.type("abc").key(key::AltF(5)).run();
  EXPECT_EQ(s.display(81, 3), "abc");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
}

TEST(DateAndName, AltF7WritesTheDateIntoTheDisplayTextOnly) {
  Scenario s;
  s.go(3, 75).key(key::AltF(7)).run();
  EXPECT_EQ(s.display(pos(2, 75), 10), "12-22-2026");
  // The calc text keeps blanks under the date. On the screen, columns 75 to 80 take six characters
  // and the other four run on to the next row.
  EXPECT_EQ(s.calc(pos(2, 75), 10), std::string(10, ' '));
  EXPECT_EQ(s.row(3).substr(74, 6), "12-22-");
  EXPECT_EQ(s.row(4).substr(0, 4), "2026");
}

TEST(DateAndName, AltNWithoutAFileNameMovesOneCell) {
  Scenario s;
  s.type("a").key(key::Alt('n')).run();
  // Typing "a" leaves the cursor in column 2. The command then moves it one cell, although it has
  // no name to write.
  EXPECT_EQ(s.cursor_col(), 3);
  EXPECT_EQ(s.display(81, 3), "a  ");
}

TEST(HeaderBar, RightElevenTimesVisitsEveryWordAndReturns) {
  Scenario s;
  s.key(key::CtrlF(4)).run();
  EXPECT_EQ(s.attr({Row{1}, Col{2}}), 0x34);  // RECHNEN in red on cyan
  const int words[] = {10, 20, 27, 30, 35, 38, 43, 48, 57, 63, 2};
  for (int col : words) {
    s.key(key::Right).run();
    EXPECT_EQ(s.attr({Row{1}, Col{col}}), 0x34) << col;
    // Makes sure that a highlight does not stay behind: on most steps RECHNEN has to be back to
    // normal, and once RECHNEN is reached again, the word at column 63 that was left last.
    EXPECT_EQ(s.attr({Row{1}, Col{col == 2 ? 63 : 2}}), 0x3F) << col;
  }
  EXPECT_EQ(s.cursor_col(), 9);
}

TEST(HeaderBar, LeftSkipsTheTwoPlaceholders) {
  Scenario s;
  s.key(key::CtrlF(4)).run();
  // Columns 35 and 27 are missing here although Right stops at them. The cursor mostly stands
  // behind the word, for RECHNEN at 2 + 7 = 9, but at columns 30 and 20 it stays on the word's
  // first cell.
  const struct {
    int word, cursor;
  } steps[] = {{63, 68}, {57, 61}, {48, 52}, {43, 46}, {38, 41},
               {30, 30}, {20, 20}, {10, 15}, {2, 9}};
  for (const auto& st : steps) {
    s.key(key::Left).run();
    EXPECT_EQ(s.attr({Row{1}, Col{st.word}}), 0x34) << st.word;
    EXPECT_EQ(s.cursor_col(), st.cursor) << st.word;
  }
}

TEST(HeaderBar, EnterOnTheLineNumberFieldComputes) {
  Scenario s;
  // Going left from column 1 of row 2 leads into the bar, to the end of row 1. Enter there runs
  // the calculation without any word being highlighted.
  s.type("2+3=").key(key::Home).key(key::Backspace).run();  // Backspace: row 1, column 80
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 80);
  s.key(key::Enter).run();
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 8), "2+3=   5");
}

TEST(HeaderBar, UpEntersTheBarAndEnterRunsTheWordUnderTheCursor) {
  Scenario s;
  s.type("7*6=").key(key::Up).run();  // from column 5: RECHNEN highlighted, cursor at 9
  EXPECT_EQ(s.attr({Row{1}, Col{2}}), 0x34);
  EXPECT_EQ(s.cursor_col(), 9);
  s.key(key::Enter).run();
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "7*6=   42");
}

TEST(HeaderBar, UpFromColumn62HighlightsNothingAndEnterOpensHelp) {
  Scenario s;
  // Column 62 lies between the words at 57 and 63, so Up finds no word to highlight, and Enter
  // falls to the help instead of a command.
  s.go(2, 62).key(key::Up).run();
  for (int c = 1; c <= 74; ++c) EXPECT_NE(s.attr({Row{1}, Col{c}}), 0x34) << c;
  s.key(key::Enter).run();
  EXPECT_NE(s.row(1).find("Hilfsdateien"), std::string::npos);
}

// The bar lies over no sheet cell that is shown: a character or a command that writes at the
// cursor's cell rings the bell there and changes nothing, the bar and its highlight included.
TEST(HeaderBar, TypingOrWritingOnTheBarRingsTheBellAndChangesNothing) {
  for (const std::string& k : {std::string("Q"), std::string("7"), std::string(","), key::F(7),
                               key::Alt('u'), key::Ins, key::AltF(7), key::CtrlF(1)}) {
    Scenario s;
    s.type("abc").key(key::CtrlF(4)).run();
    const std::string bar = s.row(1);
    s.key(k).run();
    EXPECT_EQ(s.bells(), 1) << cp437::to_utf8(k);
    EXPECT_EQ(s.display(1, 160), std::string(80, ' ') + "abc" + std::string(77, ' '));
    EXPECT_EQ(s.row(1), bar);
    EXPECT_EQ(s.attr({Row{1}, Col{2}}), 0x34);  // RECHNEN still highlighted
    EXPECT_EQ(s.cursor_row(), 1);
    EXPECT_EQ(s.cursor_col(), 9);
  }
}

TEST(Blocks, CutAndPasteOverTwoRowsMarkedEndFirst) {
  Scenario s;
  s.go(3, 70).type("0123456789");
  s.go(4, 1).type("abcdefghij");
  s.go(4, 10).key(key::CtrlF(1));  // the end first
  s.go(3, 70).key(key::CtrlF(1));  // then the start
  s.run();
  // The marks were set in reverse order, yet start is the earlier one. It is one higher than the
  // position of its cell, hence the - 1.
  EXPECT_EQ(s.program.ed.mark.start - 1, pos(2, 70));
  // Columns 70 to 80 of row 3 are 11 cells, and ten more on row 4 make 21. The ten digits end in
  // column 79, so the blank in column 80 is part of the block and comes back between the two
  // halves when it is pasted.
  EXPECT_EQ(s.program.ed.mark.end - s.program.ed.mark.start + 1, 21);
  s.go(3, 70).key(key::CtrlF(2)).key(key::Enter).run();  // Ausschneiden
  // Ausschneiden blanks the cells in both texts and leaves what follows in place.
  EXPECT_EQ(s.display(pos(2, 70), 21), std::string(21, ' '));
  EXPECT_EQ(s.calc(pos(2, 70), 21), std::string(21, ' '));
  s.go(10, 1).key(key::CtrlF(2)).key(key::Down).key(key::Enter).run();  // Einfügen
  EXPECT_EQ(s.display(pos(9, 1), 21), "0123456789 abcdefghij");
  EXPECT_EQ(s.calc(pos(9, 1), 21), "0123456789 abcdefghij");
  expect_equal_lengths(s);
}

// A completed block over a row end is highlighted (white on cyan) on exactly its cells of both
// rows, from its first cell to the row's last column and from the next row's first column to its
// last cell; every other cell keeps the sheet's colour, and every cell its character.
TEST(Blocks, HighlightOverARowEndCoversExactlyTheBlocksCells) {
  const struct {
    const char* name;
    int first_col, last_col;  // the first cell on row 3, the last on row 4
  } blocks[] = {{"from column 75 to column 5", 75, 5}, {"from column 80 to column 1", 80, 1}};
  std::string text;
  for (int i = 0; i < 160; ++i) text += static_cast<char>('a' + i % 26);
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.name);
    Scenario s;
    s.go(3, 1).type(text);
    s.go(3, b.first_col).key(key::CtrlF(1));
    s.go(4, b.last_col).key(key::CtrlF(1)).run();
    for (int row = 2; row <= 5; ++row) {
      std::string attrs;
      for (int col = 1; col <= 80; ++col) {
        const bool marked = (row == 3 && col >= b.first_col) || (row == 4 && col <= b.last_col);
        attrs += marked ? "3F" : "0F";
      }
      EXPECT_EQ(headless::row_attrs(s.rig.machine.video, row), attrs) << "row " << row;
    }
    EXPECT_EQ(s.row(3), text.substr(0, 80));
    EXPECT_EQ(s.row(4), text.substr(80, 80));
    EXPECT_EQ(s.row(2), std::string(80, ' '));
    EXPECT_EQ(s.row(5), std::string(80, ' '));
  }
}

TEST(Blocks, PressenMovesTheRestLeftAndAppendsBlanks) {
  Scenario s;
  s.type("abcdefgh");
  s.go(2, 2).key(key::CtrlF(1));
  s.go(2, 6).key(key::CtrlF(1));
  s.key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Down).key(key::Enter).run();
  EXPECT_EQ(s.display(81, 8), "agh     ");
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2000u);
  EXPECT_EQ(s.program.ed.mark.block_text, "bcdef");
}

TEST(Blocks, PasteBeyondTheEndLengthensBothTexts) {
  Scenario s;
  s.type("xyz");
  s.go(2, 1).key(key::CtrlF(1));
  s.go(2, 3).key(key::CtrlF(1));
  s.key(key::End).key(key::Down).run();  // top line 2, row 24 = sheet line 24
  s.go(24, 79).key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Enter).run();  // Kopieren
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2001u);
  EXPECT_EQ(s.display(1999, 3), "xyz");
  expect_equal_lengths(s);
}

TEST(Blocks, MenuBeforeAnyBlockChangesNothing) {
  Scenario s;
  // Enter picks Ausschneiden with no block marked. The text has to survive it, and the menu has to
  // give the header bar back.
  s.type("keep").key(key::CtrlF(2)).key(key::Enter).run();
  EXPECT_EQ(s.display(81, 4), "keep");
  EXPECT_EQ(s.row(2).substr(0, 4), "keep");
  EXPECT_NE(s.row(1).find("RECHNEN"), std::string::npos);
}

// A completed block, then CTRL+F1 once elsewhere (before it): the block menu acts on the
// completed block, its length its own; the new block stays begun, its first cell marked, and the
// next CTRL+F1 completes it.
TEST(Blocks, WhileANewBlockIsBegunTheMenuActsOnTheCompletedOne) {
  Scenario s;
  s.go(7, 1).type("vorher");
  s.go(10, 1).type("abcdefgh");
  s.go(10, 2).key(key::CtrlF(1)).go(10, 4).key(key::CtrlF(1));  // "bcd"
  s.go(7, 1).key(key::CtrlF(1));                                // a new block begun on row 7
  // Kopieren; changed() holds what the block menu's key changed.
  s.go(15, 1).key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Enter).run();
  EXPECT_EQ(s.display(pos(14, 1), 8), "bcd     ");
  EXPECT_EQ(s.program.ed.sheet.changed(), (sheet::ChangedCells{pos(14, 1), pos(14, 3)}));
  EXPECT_EQ(s.display(pos(6, 1), 6), "vorher");
  EXPECT_EQ(s.display(pos(9, 1), 8), "abcdefgh");
  // The begun block still shows its first cell and is completed by the next mark.
  EXPECT_EQ(s.attr({Row{7}, Col{1}}), 0x3F);
  s.go(7, 3).key(key::CtrlF(1)).run();
  EXPECT_EQ(s.program.ed.mark.text, "vor");
  s.go(16, 1).key(key::CtrlF(2)).key(key::Down).key(key::Down).key(key::Enter).run();
  EXPECT_EQ(s.display(pos(15, 1), 4), "vor ");
}

// Each block command measures one block, also right after marking a new first cell that lies
// behind the completed block or far before it.
TEST(Blocks, EveryBlockCommandTakesOneBlocksLength) {
  const struct {
    const char* name;
    std::vector<std::string> choose;  // from Ausschneiden
    sheet::ChangedCells changed;      // with the block "bcd" on row 10 and the cursor at (15,1)
  } items[] = {
      {"Ausschneiden", {}, {pos(9, 2), pos(9, 4)}},
      {"Kopieren", {key::Down, key::Down}, {pos(14, 1), pos(14, 3)}},
      {"Pressen", {key::Up}, {pos(9, 2), 2000}},
  };
  for (const auto& item : items)
    for (const auto& [row, col] : {std::pair{2, 1}, std::pair{12, 70}, std::pair{24, 79}}) {
      Scenario s;
      s.go(10, 1).type("abcdefgh");
      s.go(10, 2).key(key::CtrlF(1)).go(10, 4).key(key::CtrlF(1));
      s.go(row, col).key(key::CtrlF(1));
      s.go(15, 1).key(key::CtrlF(2));
      for (const std::string& k : item.choose) s.key(k);
      s.key(key::Enter).run();
      EXPECT_EQ(s.program.ed.sheet.changed(), item.changed)
          << item.name << " after a first cell at " << row << "," << col;
      EXPECT_EQ(s.program.ed.mark.block_text, "bcd") << item.name;
    }
}

// Marking a first cell moves the cursor on by one cell, as typing does: at row 24, column 80 the
// window goes down a line and the cursor stays on the sheet, never over the status line; the
// marked cell keeps its mark on the scrolled screen.
TEST(Blocks, AFirstCellAtTheWindowsLastCellScrollsAsTyping) {
  Scenario s;
  s.key(key::End).type("q").run();  // "q" at 1920, the window one line down
  ASSERT_EQ(s.program.ed.window.top_line, 2);
  s.key(key::End).key(key::CtrlF(1)).run();  // a first cell at row 24, column 80
  EXPECT_EQ(s.program.ed.mark.first_cell - 1, 2000);
  EXPECT_EQ(s.program.ed.window.top_line, 3);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.attr({Row{23}, Col{80}}), 0x3F);  // the marked cell, one row up now
  EXPECT_EQ(s.cells({Row{22}, Col{80}}, 1), "q");
  EXPECT_EQ(s.cells({Row{25}, Col{1}}, 9), "  MENÜ MI");
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 4), " 25 ");
  // The next CTRL+F1 completes the block from that cell.
  s.key(key::CtrlF(1)).run();
  EXPECT_EQ(s.program.ed.mark.end - s.program.ed.mark.start + 1, 2);
}

TEST(Blocks, ThirdMarkKeepsTheMarkedText) {
  Scenario s;
  s.type("hello");
  s.go(2, 1).key(key::CtrlF(1));
  s.go(2, 5).key(key::CtrlF(1)).key(key::CtrlF(1)).run();
  // Completing the block repaints the sheet, and painting the highlight ends the mark (state 0),
  // so the third press starts a new block. The marked text stays for the block commands.
  EXPECT_EQ(s.program.ed.mark.state, session::MarkState::FirstCell);
  EXPECT_EQ(s.program.ed.mark.text, "hello");
}

}  // namespace
}  // namespace weza::test
