// Files that are not sheet files (a Markdown text, a binary, an empty file, a sheet cut short):
// no load or merge path takes one for a sheet, each shows the box and keeps the sheet as it was;
// no save writes over one. An empty file holds nothing to lose, so a save writes over it.
#include <gtest/gtest.h>

#include <string>

#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// About 35 KB of notes: more than three lines, so the sheet file reader finds its three items
// in them (a heading, an empty line, a line with an "=").
std::string markdown_notes() {
  std::string md = "# Notizen\n\nSumme = 12\n\n";
  for (int i = 1; md.size() < 35000; ++i)
    md += "- Punkt " + std::to_string(i) + ", mit Komma und etwas Text dazu\n";
  return md;
}

// Every byte value, the line ends, quotes, commas and the end mark among them.
std::string binary_bytes() {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37 + i / 256) % 256));
  return bytes;
}

struct NotASheet {
  const char* name;
  std::string bytes;
  // What a load says: a file that begins as a sheet file does is a damaged one.
  const char* load_message = "Die Datei ist keine Blattdatei";
};

void PrintTo(const NotASheet& c, std::ostream* os) {
  *os << c.name;
}

const NotASheet kMarkdown{"Markdown", markdown_notes()};
const NotASheet kBinary{"Binary", binary_bytes()};
const NotASheet kEmpty{"Empty", ""};
const NotASheet kTwoItems{"TwoItems", "Aabc\r\nAdef\r\n\x1A",
                          "Blattdatei beschädigt: Zeile 3 fehlt"};
const NotASheet kNoLetters{"NoLetters", "abc\r\ndef\r\n 0 \r\n\x1A"};
const NotASheet kCounterNotANumber{"CounterNotANumber", "Aabc\r\nAdef\r\nzwei\r\n\x1A",
                                   "Blattdatei beschädigt: Zähler in Zeile 3 falsch"};

// The way a command reaches the file "notiz.md" (the only file whose name starts with n).
struct LoadPath {
  const char* name;
  void (*keys)(Scenario&);
};

void PrintTo(const LoadPath& c, std::ostream* os) {
  *os << c.name;
}

const LoadPath kLoadPaths[] = {
    {"F3", [](Scenario& s) { s.key(key::F(3)).type("J\rnotiz.md\r"); }},
    {"HeaderLaden",
     [](Scenario& s) {
       s.key(key::CtrlF(4)).key(key::Right).key(key::Right).key(key::Enter);
       s.type("J\rnotiz.md\r");
     }},
    {"MenuLaden", [](Scenario& s) { choose_from_main_menu(s, 1, 2).type("n\r"); }},
    {"AltF3", [](Scenario& s) { s.key(key::AltF(3)).type("notiz.md\r"); }},
    {"MenuZusammenfuehren", [](Scenario& s) { choose_from_main_menu(s, 1, 4).type("n\r"); }},
};

// A computed task on row 2 saved as alt.wez, an x typed at row 6, column 5.
void sheet_with_work(Scenario& s, const TempDir& dir) {
  s.in(dir).type("3*4=").key(key::F(2)).type("J\ralt.wez\r").go(6, 5).type("x").run();
}

class NotASheetLoads : public ::testing::TestWithParam<std::tuple<NotASheet, LoadPath>> {};

TEST_P(NotASheetLoads, ShowTheBoxAndKeepTheSheet) {
  const auto& [file, path] = GetParam();
  TempDir dir;
  dir.write("notiz.md", file.bytes);
  Scenario s;
  sheet_with_work(s, dir);
  const Text calc = s.program.ed.sheet.calc(), display = s.program.ed.sheet.display();
  path.keys(s);
  s.run();  // the script ends while the box waits
  EXPECT_NE(s.screen().find(file.load_message), std::string::npos) << s.screen();
  EXPECT_EQ(s.program.ed.sheet.calc(), calc);
  EXPECT_EQ(s.program.ed.sheet.display(), display);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "3*4=   12");
  EXPECT_EQ(s.program.ed.file.name, "alt.wez");
  EXPECT_FALSE(s.program.ed.merge.pending);
  // The box answered, the sheet takes the next key where it was; the file was never touched.
  s.key(" ").type("y").run();
  EXPECT_NE(s.program.ed.sheet.display().find('y'), std::string::npos);
  EXPECT_EQ(dir.read("notiz.md"), file.bytes);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"alt.wez", "notiz.md"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NotASheetLoads,
                         ::testing::Combine(::testing::Values(kMarkdown, kBinary, kEmpty, kTwoItems,
                                                              kNoLetters, kCounterNotANumber),
                                            ::testing::ValuesIn(kLoadPaths)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The ways a save names the existing file "notiz.md".
const LoadPath kSavePaths[] = {
    {"F2", [](Scenario& s) { s.key(key::F(2)).type("J\rnotiz.md\r"); }},
    {"HeaderSpeichern",
     [](Scenario& s) {
       s.key(key::CtrlF(4)).key(key::Right).key(key::Enter);
       s.type("J\rnotiz.md\r");
     }},
    {"MenuSpeichernListed", [](Scenario& s) { choose_from_main_menu(s, 1, 1).type("n\r"); }},
    {"MenuSpeichernTyped",
     [](Scenario& s) { choose_from_main_menu(s, 1, 1).key(key::Tab).type("notiz.md\r"); }},
};

class NotASheetSaves : public ::testing::TestWithParam<std::tuple<NotASheet, LoadPath>> {};

TEST_P(NotASheetSaves, AreRefusedAndTheFileStays) {
  const auto& [file, path] = GetParam();
  TempDir dir;
  dir.write("notiz.md", file.bytes);
  Scenario s;
  sheet_with_work(s, dir);
  const std::string saved = dir.read("alt.wez");
  const Text display = s.program.ed.sheet.display();
  path.keys(s);
  s.run();
  EXPECT_NE(s.screen().find("Keine Blattdatei: wird nicht überschrieben"), std::string::npos)
      << s.screen();
  EXPECT_EQ(s.program.ed.sheet.display(), display);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 9), "3*4=   12");
  // The sheet keeps its own name: a later F2 offers it, not the refused one.
  EXPECT_EQ(s.program.ed.file.name, "alt.wez");
  s.key(" ").run();
  EXPECT_EQ(dir.read("notiz.md"), file.bytes);
  EXPECT_EQ(dir.read("alt.wez"), saved);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"alt.wez", "notiz.md"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NotASheetSaves,
                         ::testing::Combine(::testing::Values(kMarkdown, kBinary, kTwoItems,
                                                              kNoLetters, kCounterNotANumber),
                                            ::testing::ValuesIn(kSavePaths)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// An empty file holds nothing to lose: F2 writes the sheet over it, and it loads back.
TEST(NotASheetSaves, AnEmptyFileIsWrittenOver) {
  TempDir dir;
  dir.write("leer.wez", "");
  Scenario s;
  s.in(dir).type("2+5=").key(key::F(2)).type("J\rleer.wez\r").run();
  EXPECT_EQ(s.screen().find("FEHLFUNKTION"), std::string::npos) << s.screen();
  const auto items = sheet::sheet_file_items(dir.read("leer.wez"));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->item1.substr(81, 4), "2+5=");
}

// A save over a sheet file goes on as it always did, also when the sheet was made elsewhere
// with LF line ends and no end mark.
TEST(NotASheetSaves, ASheetFileIsWrittenOver) {
  TempDir dir;
  dir.write("fremd.wez", "Aalt\nAalt\n 3 \n");
  Scenario s;
  s.in(dir).type("2+5=").key(key::F(2)).type("J\rfremd.wez\r").run();
  EXPECT_EQ(s.screen().find("FEHLFUNKTION"), std::string::npos) << s.screen();
  EXPECT_EQ(sheet::decode_sheet_items(dir.read("fremd.wez")).item1.substr(81, 4), "2+5=");
}

}  // namespace
}  // namespace weza::test
