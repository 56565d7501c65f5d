// The sheet named on the command line: loaded and computed at start, or, when it does not exist
// yet, a new sheet that F2 saves under its name; other failures show F3's message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "core/cp437.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// A sheet file whose sheet lines 1, 2, ... (screen rows 2, 3, ...) hold the given texts in both
// sheet texts; line 0 belongs to the header bar's row.
std::string sheet_file(const std::vector<std::string>& lines) {
  Text text = blanks(sheet::kNewSheetCells);
  for (std::size_t k = 0; k < lines.size(); ++k)
    text.replace(static_cast<std::size_t>(pos(static_cast<int>(k) + 1, 1) - 1), lines[k].size(),
                 lines[k]);
  return sheet::encode_sheet(text, text, 0);
}

// The program started with a start file, in dir, the welcome screen dismissed.
struct Started {
  explicit Started(const TempDir& dir, const std::string& name) {
    rig.machine.files.change_directory(dir.path);
    program = std::make_unique<editor::Program>(rig.machine, editor::kWeza,
                                                editor::StartFile{cp437::from_utf8(name)});
    rig.front.push_key(" ");
  }
  Started& key(const std::string& k) {
    rig.front.push_key(k);
    return *this;
  }
  Started& type(std::string_view utf8) {
    rig.front.push_text(cp437::from_utf8(utf8));
    return *this;
  }
  void run() {
    try {
      if (!started_) {
        started_ = true;
        program->run();
      } else {
        program->loop(Next::MainLoop);
      }
    } catch (const headless::ScriptEnd&) {
    }
  }
  std::string row(int r) const { return headless::row_text(rig.machine.video, r); }
  std::string screen() const { return headless::screen_text(rig.machine.video); }

  headless::Rig rig;
  std::unique_ptr<editor::Program> program;
  bool started_ = false;
};

// A start file named like a symbol key: the key still writes its symbol into the calculation
// text (the name once kept "^" out of it, and 2^3 came out as 23).
TEST(StartFile, ANameLikeASymbolKeyLeavesTheKeyAlone) {
  TempDir dir;
  Started s(dir, "^");
  s.type("2^3=").key(key::F(1));
  s.run();
  EXPECT_EQ(s.row(2).substr(0, 9), "2^3=   8 ") << s.screen();
}

TEST(StartFile, IsLoadedAndComputed) {
  TempDir dir;
  dir.write("rechnung.wez", sheet_file({"Miete", "2*(3+4) =", "10/4 ="}));
  Started s(dir, "rechnung.wez");
  s.run();
  EXPECT_EQ(s.row(2).substr(0, 5), "Miete");
  EXPECT_EQ(s.row(3).substr(0, 15), "2*(3+4) =   14 ");
  EXPECT_EQ(s.row(4).substr(0, 13), "10/4 =   2.5 ");
  EXPECT_EQ(s.program->ed.file.name, "rechnung.wez");
  // Sheet line 1 of the file (after the "A" and line 0) is the first row under the bar.
  // The name stands in F2's dialog: Enter saves the sheet back under it.
  s.key(key::F(2)).type("J").key(key::Enter).key(key::Enter).run();
  EXPECT_EQ(sheet::decode_sheet_items(dir.read("rechnung.wez")).item2.substr(161, 9), "2*(3+4) =");
}

TEST(StartFile, InASubdirectoryAndByAbsolutePath) {
  TempDir dir;
  ::mkdir(dir.file("Blätter").c_str(), 0755);
  dir.write("Blätter/ab.wez", sheet_file({"7*6 ="}));
  for (const std::string& name : {std::string("Blätter/ab.wez"), dir.file("Blätter/ab.wez")}) {
    Started s(dir, name);
    s.run();
    EXPECT_EQ(s.row(2).substr(0, 11), "7*6 =   42 ") << name;
  }
}

TEST(StartFile, AMissingFileGivesANewSheetSavedUnderItsName) {
  TempDir dir;
  Started s(dir, "neu.wez");
  s.run();
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  EXPECT_EQ(s.screen().find("FEHLFUNKTION"), std::string::npos);
  EXPECT_TRUE(dir.names().empty());  // nothing written before the user saves
  s.type("1+1 =").key(key::F(1)).run();
  s.key(key::F(2)).type("J").key(key::Enter).key(key::Enter).run();
  ASSERT_EQ(dir.names(), std::vector<std::string>{"neu.wez"});
  EXPECT_EQ(sheet::decode_sheet_items(dir.read("neu.wez")).item1.substr(81, 5), "1+1 =");
}

// A file that is not a sheet file is not loaded: its box over the empty sheet, under no name,
// so that F2 offers no name that would write over it; F2 under its name is refused. A text
// file once became the sheet, and F2, J, Enter replaced it with a 4012-byte sheet.
struct NotASheetStart {
  const char* name;
  std::string bytes;
};

void PrintTo(const NotASheetStart& c, std::ostream* os) {
  *os << c.name;
}

std::string markdown_notes() {
  std::string md = "# Haushalt\n\nMiete = 750\n\n";
  for (int i = 1; md.size() < 35000; ++i)
    md += "- Posten " + std::to_string(i) + ", bezahlt am 3. Mai\n";
  return md;
}

std::string binary_bytes() {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 131 + i / 256) % 256));
  return bytes;
}

class StartFileNotASheet : public ::testing::TestWithParam<NotASheetStart> {};

TEST_P(StartFileNotASheet, ShowsTheBoxOverAnEmptySheetAndStaysUntouched) {
  TempDir dir;
  dir.write("notes.md", GetParam().bytes);
  Started s(dir, "notes.md");
  s.run();
  EXPECT_NE(s.screen().find("Die Datei ist keine Blattdatei"), std::string::npos) << s.screen();
  EXPECT_EQ(s.program->ed.sheet.display(), blanks(sheet::kNewSheetCells));
  EXPECT_EQ(s.program->ed.sheet.calc(), blanks(sheet::kNewSheetCells));
  EXPECT_EQ(s.program->ed.file.name, "");
  // The user's keys: the box answered, 1+1 =, F2, J, Enter, Enter. The name field is empty, so
  // the last Enter opens the main menu and nothing is written.
  s.key(" ").type("1+1 =").key(key::F(2)).type("J").key(key::Enter).key(key::Enter).run();
  EXPECT_NE(s.row(1).find("Datei"), std::string::npos) << s.screen();
  EXPECT_EQ(dir.read("notes.md"), GetParam().bytes);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.md"});
  // Its name typed into F2's field is refused with its own box; the sheet keeps what was typed.
  Started t(dir, "notes.md");
  t.key(" ").type("1+1 =").key(key::F(2)).type("J").key(key::Enter).type("notes.md");
  t.key(key::Enter).run();
  EXPECT_NE(t.screen().find("Keine Blattdatei: wird nicht überschrieben"), std::string::npos)
      << t.screen();
  EXPECT_EQ(t.program->ed.sheet.display().substr(80, 5), "1+1 =");
  EXPECT_EQ(t.program->ed.file.name, "");
  EXPECT_EQ(dir.read("notes.md"), GetParam().bytes);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.md"});
}

INSTANTIATE_TEST_SUITE_P(Cases, StartFileNotASheet,
                         ::testing::Values(NotASheetStart{"Markdown", markdown_notes()},
                                           NotASheetStart{"Binary", binary_bytes()}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file (what touch leaves) starts as a file not there yet: the new sheet under its
// name, no box, and F2 writes the sheet into it.
TEST(StartFile, AnEmptyFileGivesANewSheetSavedUnderItsName) {
  TempDir dir;
  dir.write("leer.wez", "");
  Started s(dir, "leer.wez");
  s.run();
  EXPECT_EQ(s.screen().find("FEHLFUNKTION"), std::string::npos) << s.screen();
  EXPECT_EQ(s.program->ed.file.name, "leer.wez");
  s.type("2*4 =").key(key::F(2)).type("J").key(key::Enter).key(key::Enter).run();
  const auto items = sheet::sheet_file_items(dir.read("leer.wez"));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->item1.substr(81, 5), "2*4 =");
}

struct FailureCase {
  const char* name;
  const char* file;
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name << " (" << c.file << ")";
}

class StartFileFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartFileFailures, ShowF3sMessageOverAnEmptySheet) {
  TempDir dir;
  dir.write("kaputt.wez", "Aabc\r\n\x1A");
  Started s(dir, GetParam().file);
  s.run();
  EXPECT_NE(s.screen().find(GetParam().message), std::string::npos) << s.screen();
  // Once the message is answered, the sheet is there to type on.
  s.key(" ").run();
  s.type("5*5 =").key(key::F(1)).run();
  EXPECT_NE(s.screen().find("5*5 =   25"), std::string::npos) << s.screen();
}

INSTANTIATE_TEST_SUITE_P(Cases, StartFileFailures,
                         ::testing::Values(FailureCase{"DamagedSheet", "kaputt.wez",
                                                       "Blattdatei beschädigt: Zeile 2 fehlt"},
                                           FailureCase{"MissingDirectory", "nichtda/x.wez",
                                                       "Pfad nicht gefunden"},
                                           FailureCase{"Directory", ".", "Unzulässiger Dateiname"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
