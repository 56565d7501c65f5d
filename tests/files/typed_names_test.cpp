// A typed file name is what the user meant: the blanks before and after it are dropped in every
// name field, and a field of blanks alone still opens the main menu.
#include <gtest/gtest.h>

#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"
#include "uilib/file_dialog.hpp"

namespace weza::test {
namespace {

TEST(TypedFileName, DropsTheBlanksAroundTheNameOnly) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{" b.wez", "b.wez"},
               {"b.wez   ", "b.wez"},
               {"  a b.wez  ", "a b.wez"},
               {"   ", ""},
               {"", ""},
               {"daten/ x.wez", "daten/ x.wez"},
               {"c:\\m.wez ", "c:\\m.wez"}};
  for (const auto& c : cases) EXPECT_EQ(uilib::typed_file_name(c.typed), c.name) << c.typed;
}

struct SaveCase {
  const char* name;
  void (*keys)(Scenario&);
  std::vector<std::string> files;  // the directory afterwards
  const char* file_name;           // the sheet's name afterwards
  bool menu_opens;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.name;
}

class TypedSaveNames : public ::testing::TestWithParam<SaveCase> {};

// The sheet saved as b.wez first, then "4*4=" typed on row 3, then the keys.
TEST_P(TypedSaveNames, NameTheFileTheUserMeant) {
  const SaveCase& c = GetParam();
  TempDir dir;
  Scenario s;
  s.in(dir).type("1+1=").key(key::F(2)).type("J\rb.wez\r").go(3, 1).type("4*4=");
  c.keys(s);
  s.run();
  EXPECT_EQ(dir.names(), c.files);
  EXPECT_EQ(s.program.ed.file.name, c.file_name);
  EXPECT_EQ(s.row(1).find("Datei") != std::string::npos, c.menu_opens) << s.screen();
  if (!c.menu_opens) {
    // What was saved is the sheet on screen, under the name without its blanks.
    const auto items = sheet::sheet_file_items(dir.read(c.file_name));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->item2.substr(1 + 160, 4), "4*4=");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedSaveNames,
    ::testing::Values(
        // The way out of the name field the README gives, with an Esc first: Esc is a key, so
        // the blank no longer replaces the offered name but stands before it.
        SaveCase{"EscBlankEnter",
                 [](Scenario& s) { s.key(key::F(2)).type("J\r").key(key::Esc).type(" \r"); },
                 {"b.wez"},
                 "b.wez",
                 false},
        SaveCase{"BlanksAround",
                 [](Scenario& s) { s.key(key::F(2)).type("J\r  c.wez  \r"); },
                 {"b.wez", "c.wez"},
                 "c.wez",
                 false},
        SaveCase{"BlanksAlone",
                 [](Scenario& s) { s.key(key::F(2)).type("J\r   \r"); },
                 {"b.wez"},
                 "",
                 true},
        SaveCase{
            "OneBlank", [](Scenario& s) { s.key(key::F(2)).type("J\r \r"); }, {"b.wez"}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The file selection dialog's typed input (Tab) drops the blanks too.
TEST(TypedSaveNames, TheSelectionDialogsTypedNameDropsItsBlanks) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("4*4=");
  choose_from_main_menu(s, 1, 1).key(key::Tab).type(" d.wez \rJ\r").run();
  EXPECT_EQ(dir.names(), std::vector<std::string>{"d.wez"});
  EXPECT_TRUE(s.program.ed.file.name.ends_with("\\d.wez")) << s.program.ed.file.name;
}

// Loading and merging find the file under the name without its blanks.
TEST(TypedLoadNames, LoadAndMergeFindTheFileTheUserMeant) {
  TempDir dir;
  dir.write_sheet("b.wez", "7+7=");
  Scenario load;
  load.in(dir).key(key::F(3)).type("J\r  b.wez \r").run();
  EXPECT_EQ(load.screen().find("FEHLFUNKTION"), std::string::npos) << load.screen();
  EXPECT_EQ(load.cells({Row{2}, Col{1}}, 9), "7+7=   14");
  EXPECT_EQ(load.program.ed.file.name, "b.wez");
  Scenario merge;
  merge.in(dir).type("ab").key(key::AltF(3)).type(" b.wez\r").run();
  EXPECT_EQ(merge.screen().find("FEHLFUNKTION"), std::string::npos) << merge.screen();
  EXPECT_EQ(merge.display(81, 6), "ab7+7=");  // at the cursor
}

}  // namespace
}  // namespace weza::test
