// The command table read as a whole: each key reaches its row, the menu lists and the key help
// are today's texts, every menu label and help line names its row's key, and a key and its menu
// item do the same on the sheet.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "core/cp437.hpp"
#include "editor/commands_table.hpp"
#include "platform/scan_codes.hpp"
#include "support/scenario.hpp"

namespace weza::editor {
// ctest names a row by its id and its menu place, not by its bytes.
void PrintTo(const Command& c, std::ostream* os) {
  *os << "command " << static_cast<int>(c.id) << " (menu " << c.menu.menu << ", item "
      << c.menu.item << ")";
}
}  // namespace weza::editor

namespace weza::test {
namespace {

using editor::Command;
using editor::commands;

// The name a menu label or a help line gives a key; empty for a code no key label shows.
std::string key_name(int code) {
  // Ten is the highest function key with a name here. A code that matches nothing gets an empty
  // name, and the label test then skips its row.
  for (int n = 1; n <= 10; ++n) {
    if (code == scan::f(n)) return "F" + std::to_string(n);
    if (code == scan::alt_f(n)) return "ALT+F" + std::to_string(n);
    if (code == scan::ctrl_f(n)) return "STRG+F" + std::to_string(n);
  }
  for (char c = 'A'; c <= 'Z'; ++c)
    if (code == scan::alt_letter(c)) return std::string("ALT+") + c;
  // The labels are those of a German keyboard: ENTF for Del, EINFG for Ins, and STRG above for
  // Ctrl.
  if (code == scan::kDel) return "ENTF";
  if (code == scan::kIns) return "EINFG";
  return {};
}

// PrintToString reaches the PrintTo in weza::editor through the namespace of Command, so failure
// messages show the id and the menu place.
std::string name_of(const Command& c) {
  return ::testing::PrintToString(c);
}

// Rows are compared by address, so the loops take references and never copies. Two rows with the
// same key would fail, because the lookup can return just one of them.
TEST(CommandTable, EveryKeyFindsItsOwnRowAndNoOther) {
  std::set<int> keys;
  for (const Command& c : commands()) {
    // Key 0 marks a row without a key. It stays out of the set, so the loop below also demands
    // that code 0 finds nothing.
    if (c.key == 0) continue;
    EXPECT_EQ(editor::command_for_key(c.key), &c) << name_of(c);
    keys.insert(c.key);
  }
  for (int code = 0; code < 256; ++code)
    if (keys.count(code) == 0) {
      EXPECT_EQ(editor::command_for_key(code), nullptr) << code;
    }
  // The codes just outside 0 to 255 have to give null as well, not read past a table.
  EXPECT_EQ(editor::command_for_key(-1), nullptr);
  EXPECT_EQ(editor::command_for_key(256), nullptr);
}

TEST(CommandTable, EveryIdNamesItsRow) {
  // A repeated id would fail here, since one id can lead to one address only.
  for (const Command& c : commands()) EXPECT_EQ(&editor::command(c.id), &c) << name_of(c);
}

// Counts the rows in two ways: all that claim a menu place, and all that are reached by going up
// from item 1 in each menu. With items 1, 2 and 4 the walk stops at 3 and counts two, while three
// rows are placed, so a gap shows as a difference.
TEST(CommandTable, MenuItemsAreNumberedWithoutGapsAndEachRowSitsAtItsPlace) {
  int placed = 0;
  for (const Command& c : commands()) {
    if (c.menu.menu == 0) continue;
    ++placed;
    EXPECT_EQ(editor::command_at_menu(c.menu.menu, c.menu.item), &c) << name_of(c);
  }
  int counted = 0;
  for (int menu = 1; menu <= 5; ++menu) {
    int item = 1;
    while (editor::command_at_menu(menu, item) != nullptr) ++item;
    EXPECT_GT(item, 1) << "menu " << menu << " is empty";
    // The walk ends on the first free number, one past the last item.
    counted += item - 1;
  }
  EXPECT_EQ(counted, placed) << "a menu item stands behind a gap";
  // The menus are numbered 1 to 5; a number above them is answered with null.
  EXPECT_EQ(editor::command_at_menu(6, 1), nullptr);
}

TEST(CommandTable, MenuLabelsAndHelpLinesNameTheKeyOfTheirRow) {
  for (const Command& c : commands()) {
    const std::string name = key_name(c.key);
    if (name.empty()) continue;
    // The Quit list shows no keys; every other label ends in its key.
    if (c.menu.label.find('/') != std::string_view::npos) {
      const std::string label(c.menu.label);
      // Has to stop the test on failure: the lines below subtract the name's length and read the
      // character before it, which needs a label longer than the name.
      ASSERT_GT(label.size(), name.size()) << name_of(c);
      EXPECT_EQ(label.substr(label.size() - name.size()), name) << label;
      // The character before the name has to be looked at, because "/ALT+F2" also ends in "F2".
      // For the key F2 the character before would be '+', and the check fails.
      const char before = label[label.size() - name.size() - 1];
      EXPECT_TRUE(before == '/' || before == ' ') << label;
    }
    if (!c.help.text.empty()) {
      const std::string text(c.help.text);
      EXPECT_EQ(text.substr(0, name.size()), name) << text;
      // The blank after the name tells F1 from F10: "F10  √" begins with "F1" too, but goes on
      // with '0'.
      EXPECT_EQ(text[name.size()], ' ') << text;
    }
  }
}

TEST(CommandTable, MainMenuListsAreTheMenusTexts) {
  const std::vector<std::string> expected = {
      "Speichern    /  F2#Laden        /  F3#Löschen        #Zusammenführen    /ALT+F3#"
      "Drucken           /ALT+F4#",
      "Zeile einfügen   /ALT+D#Zeile entfernen  /ALT+U#Zeile kopieren   /ALT+F5#-#"
      "Zeichen entfernen /ENTF#Zeichen einfügen /EINFG#-#Datum         /ALT+F7#"
      "Dateiname     /ALT+N#Einheit       /ALT+E#-#WEGDRUCK  /ALT+F2#"
      "Summe der Ergebnisse  / Æ  /ALT+A#-#Rückgängig    /STRG+Z#Wiederholen   /STRG+Y#",
      "Platzhalter !   /F4#Platzhalter ?   /F6#-#Pi         / π  /F7#Prozent    / %  /F8#"
      "Quadrat    / ²  /F9#Wurzel     / √  /F10#Wievielte Wurzel    / ∩  /ALT+F10#"
      "Potenz     / ^#-#Ergebnis X      / ε  /ALT+F9#Vorheriges Ergebnis   / @  /ALT+F8#",
      "Sinus    / α  /ALT+S#Cosinus  / ß  /ALT+C#Tangens  / Γ  /ALT+T#-#"
      "Zinseszins  /  K { Zins } J  /ALT+F6#Runden an/aus  /ALT+R#"
      "Nur in dieser Zeile einfügen   / ALT+L#",
      "Neu#-#Ende#-#Zurück#",
  };
  const auto& lists = editor::main_menu_lists();
  ASSERT_EQ(lists.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(cp437::to_utf8(lists[i]), expected[i]) << "menu " << i + 1;
}

TEST(CommandTable, KeyHelpLinesAreTheBoxsTexts) {
  const std::vector<std::string> expected = {
      "ACHTUNG !!!  ALLE FUNKTIONSTASTEN SIND NUR IM RECHENBLATT AKTIV !",
      "F1   /  Rechnen         ( Berechnet alles vor dem  = Zeichen )",
      "F2   /  Speichern                             STRG+F1 / MARKIEREN",
      "F3   /  Laden                                 STRG+F2 / AUSWAHL Bearbeiten",
      "F4   !  Platzhalter     ( Kann jederzeit Werte aufnehmen )",
      "F5   /  Neues Rechenblatt                     ALT+L   / IN ZEILE EINFÜGEN",
      "F6   ?  Platzhalter     ( siehe F4 )          ALT+R   / RUNDEN an/aus",
      "F7   π  Pi   ( 3.141593 )                     ALT+F7  / DATUM",
      "F8   %  Prozent zB   8 + 10.1% = 8.808        ALT+A /Æ / ADDIERT ERGEBNISSE",
      "F9   ²  Quadrat zB   4.2² = 17.64             ALT+E   / EINHEIT",
      "F10  √  Wurzel  zB   √17.64 = 4.2             ALT+F4  / DRUCK",
      "     ^  Potenz  zB   4^3  = 64                ALT+N   / DATEINAME",
      "ALT+F1  /  MENÜ                               ALT+I   / AUTORENINFO ",
      "ALT+F2  /  WEGDRUCK (KLAMMERAUFLÖSUNG)        ALT+F3  / MISCHEN",
      "ALT+F5  /  KOPIERE ZEILE  ",
      "ALT+F6  /  Zinseszins  Kapital{ Zins }Jahre zB  100{4.4}6 = 129.4801",
      "ALT+F8   @   Vorheriges Ergebnis  zB      @ + 2 = 131.4801",
      "ALT+F9   ε   Ergebnis  zB  ( 2ε = 2tes Ergebnis )    10 + 2ε = 27.64",
      "ALT+F10  ∩   Wievielte Wurzel  zB  64∩3 = 4",
      "ALT+S    α   Sinus    zB   α5.7 = -.5506855",
      "ALT+C    ß   Cosinus  zB   ß5.7 =  .8347128",
      "ALT+T    Γ   Tangens  zb   Γ5.7 = -.6597306",
      "ALT+Q        HILFE        - WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE",
  };
  const auto& lines = editor::key_help_lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(cp437::to_utf8(lines[i]), expected[i]) << "line " << i;
}

TEST(CommandTable, HeaderWordsStandOnTheBarAtTheirColumns) {
  Scenario s;
  // No keys are queued; this run just brings up the first screen. Exactly as many cells are read
  // as the word is long, so what stands next to it does not matter.
  s.run();
  for (const Command& c : commands()) {
    if (c.header.word.empty()) continue;
    const std::string word(c.header.word);
    EXPECT_EQ(s.cells({Row{1}, Col{c.header.col}}, static_cast<int>(word.size())), word) << word;
  }
}

// A key and its menu item run one command: the same sheet and the same screen after either,
// for every row whose menu item has no form of its own, and from every place of the cursor: a
// sheet row, row 25 over the sheet line below the window (where a command that works at the
// cursor's cell scrolls that line into the window first), and the header bar (where such a
// command rings the bell and changes nothing).
class KeyAndMenuItem : public ::testing::TestWithParam<Command> {};

struct CursorPlace {
  const char* name;
  std::vector<std::string> keys;
};

TEST_P(KeyAndMenuItem, DoTheSameOnTheSheetFromEveryPlaceOfTheCursor) {
  const Command& c = GetParam();
  std::vector<std::string> right_nine(9, key::Right);
  const CursorPlace places[] = {
      {"row 2, column 3", {key::Home, key::Right, key::Right}},
      {"row 25, column 1", {key::End, key::Enter}},
      {"row 25, column 10", {key::End, key::Enter}},
      {"the header bar", {key::CtrlF(4)}},
  };
  for (const CursorPlace& place : places) {
    // "12+3 =" on row 2 and "unten" on sheet line 24, the line under the status line.
    auto prepared = [&](Scenario& s) -> Scenario& {
      s.type("12+3 =").go(24, 1).type("unten").go(24, 1).key(key::Alt('d'));
      for (const std::string& k : place.keys) s.key(k);
      if (std::string(place.name) == "row 25, column 10")
        for (const std::string& k : right_nine) s.key(k);
      return s;
    };
    Scenario by_key, by_menu;
    prepared(by_key).key(platform::extended_key(c.key)).type("7").run();
    choose_from_main_menu(prepared(by_menu), c.menu.menu, c.menu.item).type("7").run();
    EXPECT_EQ(by_menu.screen(), by_key.screen()) << place.name;
    EXPECT_EQ(by_menu.display(1, 2080), by_key.display(1, 2080)) << place.name;
    EXPECT_EQ(by_menu.calc(1, 2080), by_key.calc(1, 2080)) << place.name;
    EXPECT_EQ(by_menu.program.ed.window.top_line, by_key.program.ed.window.top_line) << place.name;
    EXPECT_EQ(by_menu.bells(), by_key.bells()) << place.name;
  }
}

// Leaves out rows that lack a key or a menu place, and those whose menu item has an action or a
// screen handling of its own, because for them the two ways may differ.
std::vector<Command> rows_with_key_and_plain_menu_item() {
  std::vector<Command> rows;
  for (const Command& c : commands())
    if (c.key != 0 && c.menu.menu != 0 && c.menu.action == nullptr &&
        c.menu.screen == editor::MenuScreen::AsAtKey)
      rows.push_back(c);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyAndMenuItem,
                         ::testing::ValuesIn(rows_with_key_and_plain_menu_item()),
                         [](const ::testing::TestParamInfo<Command>& info) {
                           // GoogleTest needs a different name for each parameter; menu and item
                           // together give one, as no two rows share a menu place.
                           return "menu" + std::to_string(info.param.menu.menu) + "item" +
                                  std::to_string(info.param.menu.item);
                         });

}  // namespace
}  // namespace weza::test
