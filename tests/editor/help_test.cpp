// The help browser, the key help and the information box.
#include <gtest/gtest.h>

#include <fstream>

#include "core/cp437.hpp"
#include "editor/commands_table.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// A help file whose display text starts with marker on its first row.
std::string help_file(const std::string& marker) {
  std::string text = cp437::from_utf8(marker);
  text.resize(sheet::kNewSheetCells, ' ');
  return sheet::encode_sheet(blanks(sheet::kNewSheetCells), text, 7);
}

// Opens the help menu and chooses item `item` of menu `menu` with the arrow keys.
Scenario& choose(Scenario& s, int menu, int item) {
  s.key(key::Alt('q'));
  if (menu == 2) s.key(key::Right);
  for (int i = 1; i < item; ++i) s.key(key::Down);
  return s.key(key::Enter);
}

TEST(Help, TopicsOpenTheirFilesFromTheCurrentDirectoryFirst) {
  const struct {
    int menu, item;
    const char* file;
  } cases[] = {{1, 1, "tx10.hlp"},
               {1, 3, "tx1.hlp"},
               {1, 15, "tx15.hlp"},
               {2, 1, "ty1.hlp"},
               {2, 12, "ty12.hlp"}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.write(c.file, help_file(std::string("Inhalt von ") + c.file));
    Scenario s;
    choose(s.in(dir), c.menu, c.item).run();
    EXPECT_NE(s.screen().find(std::string("Inhalt von ") + c.file), std::string::npos) << c.file;
    EXPECT_NE(s.screen().find(" W E Z   HILFSDATEI "), std::string::npos);
  }
}

TEST(Help, TheBoxShows23LinesOf75ColumnsAndReturnsToTheSheet) {
  TempDir dir;
  std::string text;
  for (int r = 0; r < 25; ++r) text += std::string(75, static_cast<char>('A' + r)) + "12345";
  dir.write("tx10.hlp", sheet::encode_sheet(blanks(sheet::kNewSheetCells), text, 3));
  Scenario s;
  s.in(dir).type("1+1=");
  choose(s, 1, 1).run();
  EXPECT_EQ(s.cells({Row{2}, Col{3}}, 75), std::string(75, 'A'));  // 23 lines fill rows 2..24
  EXPECT_EQ(s.cells({Row{24}, Col{3}}, 75), std::string(75, 'W'));
  EXPECT_EQ(s.screen().find("12345"), std::string::npos);  // columns 76..80 never shown
  EXPECT_EQ(s.screen().find('X'), std::string::npos);      // rows 24 and 25 of the text neither
  Scenario back;
  back.in(dir).type("1+1=");
  choose(back, 1, 1).type("x").run();
  EXPECT_EQ(back.cells({Row{2}, Col{1}}, 4), "1+1=");  // the sheet is back, without its results
  EXPECT_EQ(back.cells({Row{2}, Col{5}}, 4), "    ");
  EXPECT_EQ(back.program.ed.file.scroll_counter, 3);
}

TEST(Help, AMissingFileShowsTheMessageAndTheSheetComesBack) {
  TempDir dir;
  Scenario s;
  s.program.help_dirs.clear();
  s.in(dir).type("abc");
  choose(s, 1, 1).run();
  EXPECT_NE(s.screen().find("Datei konnte nicht gefunden werden"), std::string::npos);
  Scenario t;
  t.program.help_dirs.clear();
  t.in(dir).type("abc");
  choose(t, 1, 1).type("x").run();
  EXPECT_EQ(t.cells({Row{2}, Col{1}}, 3), "abc");
}

TEST(Help, ABrokenFileEndsInItsNumberedError) {
  TempDir dir;
  dir.write("tx10.hlp", "kein Blatt");
  Scenario s;
  s.in(dir);
  choose(s, 1, 1).run();
  EXPECT_NE(s.screen().find("Es ist Fehlernummer 62 aufgetreten"), std::string::npos);
}

TEST(Help, ZurueckBringsTheSheetBackWithTheCursorWhereItWas) {
  Scenario s;
  s.type("abc");
  s.key(key::Alt('q')).key(key::Right).key(key::Up).key(key::Enter).run();  // Zurück is the last
                                                                            // item
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 3), "abc");
  EXPECT_EQ(s.display(81, 3), "abc");
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 4);
  s.type("d").run();  // the next character lands on the sheet, not in sheet line 0
  EXPECT_EQ(s.display(81, 4), "abcd");
  EXPECT_EQ(s.display(1, 80), std::string(80, ' '));
}

TEST(Help, InstalledHelpIsFoundFromAnotherDirectory) {
  TempDir dir;  // no help files here: the build tree's data directory serves
  Scenario s;
  s.program.help_dirs = {std::string(WEZA_BINARY_DIR) + "/data"};
  // The build always makes the help files: their absence is a fault, not a reason to skip.
  ASSERT_TRUE(std::ifstream(std::string(WEZA_BINARY_DIR) + "/data/tx10.hlp").good())
      << "the build made no help files";
  choose(s.in(dir), 1, 1).run();
  EXPECT_NE(s.screen().find(" W E Z   HILFSDATEI "), std::string::npos);
  EXPECT_EQ(s.screen().find("Datei konnte nicht gefunden werden"), std::string::npos);
}

TEST(KeyHelp, TwentyThreeLinesAndTheirTrailingBlanks) {
  const auto& lines = editor::key_help_lines();
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0].substr(0, 13), "ACHTUNG !!!  ");
  EXPECT_EQ(lines[12].back(), ' ');
  EXPECT_NE(lines[12][lines[12].size() - 2], ' ');
  EXPECT_EQ(lines[14].substr(lines[14].size() - 2), "  ");
  Scenario s;
  s.type("1").key(key::Alt('h')).run();
  EXPECT_NE(s.screen().find(" INFO  TASTENBELEGUNG  "), std::string::npos);
  EXPECT_NE(s.screen().find("ALT+F10  ∩   Wievielte Wurzel  zB  64∩3 = 4"), std::string::npos);
}

TEST(AuthorBox, NamesTheProgramAndItsEdition) {
  Scenario s;
  s.key(key::Alt('i')).run();
  EXPECT_NE(s.screen().find(" INFO  AUTOR "), std::string::npos);
  EXPECT_NE(s.screen().find("16 Stellen"), std::string::npos);
  Scenario t(editor::kWez);
  t.key(key::Alt('i')).run();
  EXPECT_NE(t.screen().find("7 Stellen"), std::string::npos);
}

}  // namespace
}  // namespace weza::test
