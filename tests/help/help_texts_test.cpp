// The help sources and the help files built from them: the limits of the help box and of the
// file reader, the files the browser opens, and what each topic must tell.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/cp437.hpp"
#include "help_sources.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

class HelpSource : public ::testing::TestWithParam<Topic> {};

TEST_P(HelpSource, FitsTheHelpBoxAndTheFileReader) {
  bool ok = false;
  const std::string bytes =
      read_file(source_path("help/" + std::string(GetParam().name) + ".txt"), &ok);
  ASSERT_TRUE(ok) << GetParam().name << " has no source";
  const auto lines = split_lines(bytes);
  // The box shows 23 rows of 75 columns.
  EXPECT_LE(lines.size(), 23u);
  EXPECT_FALSE(lines.empty());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("row " + std::to_string(k + 1) + ": " + lines[k]);
    bool lossy = false;
    const Text row = to_cp437(lines[k], &lossy);
    EXPECT_FALSE(lossy) << "a character has no code page 437 form";
    EXPECT_LE(len(row), 75);
    // The reader ends an item at a comma; a quote is safe only where the text does not start with
    // one, so the help texts use » « instead.
    EXPECT_EQ(row.find(','), Text::npos) << "comma";
    EXPECT_EQ(row.find('"'), Text::npos) << "double quote";
    // § is byte 0x15 of the code page, so control characters are looked for in the source.
    for (const char c : lines[k]) {
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control character";
    }
  }
}

// What the help browser shows: the second item without its first character, row k being the
// 75 characters from position (k-1)*80+1.
TEST_P(HelpSource, BuiltFileShowsTheSourceRowByRow) {
  bool ok = false;
  const std::string bytes =
      read_file(binary_path("data/" + std::string(GetParam().name) + ".hlp"), &ok);
  ASSERT_TRUE(ok) << "the build made no help file for " << GetParam().name;
  const sheet::SheetItems items = sheet::decode_sheet_items(bytes);
  ASSERT_FALSE(items.item2.empty());
  // A help file loads with F3 as well: it passes the test every load asks first.
  EXPECT_TRUE(sheet::sheet_file_items(bytes)) << GetParam().name << " is no sheet file";
  Text text = items.item2.substr(1);
  constexpr int kShownLines = 23;
  if (len(text) < kShownLines * sheet::kSheetColumns) text.resize(sheet::kNewSheetCells, ' ');
  const auto rows = help_rows(GetParam().name);
  for (int k = 1; k <= kShownLines; ++k) {
    const Text expected =
        k <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(k - 1)] : Text();
    EXPECT_EQ(trim_right(mid(text, (k - 1) * sheet::kSheetColumns + 1, 75)), trim_right(expected))
        << "row " << k;
  }
  EXPECT_EQ(items.scroll_counter, 0);
}

INSTANTIATE_TEST_SUITE_P(AllTopics, HelpSource, ::testing::ValuesIn(kTopics),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpSources, AreExactlyTheFilesOfTheHelpMenu) {
  std::set<std::string> expected;
  for (const auto& t : kTopics) expected.insert(std::string(t.name) + ".txt");
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(source_path("help"))) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("tx") || file.starts_with("ty")) found.insert(file);
  }
  EXPECT_EQ(found, expected);
}

// Each topic must tell what its entry in the menu promises; these are the facts a reader looks
// for there, written as the program shows them.
struct MustTell {
  const char* name;
  std::vector<const char*> phrases;
};

void PrintTo(const MustTell& c, std::ostream* os) {
  *os << c.name;
}

class TopicContent : public ::testing::TestWithParam<MustTell> {};

TEST_P(TopicContent, TellsWhatItsTitlePromises) {
  Text all;
  for (const auto& row : help_rows(GetParam().name)) all += row + "\n";
  for (const char* phrase : GetParam().phrases) {
    EXPECT_NE(all.find(to_cp437(phrase)), Text::npos)
        << GetParam().name << " lacks «" << phrase << "»";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Topics, TopicContent,
    ::testing::Values(
        MustTell{"tx1",
                 {"RECHNEN", "SPEICHERN", "LADEN", "NEU", "RUND", "EINH", "WEGDRUCK", "HILFE",
                  "DRUCK", "ZEILE", "STRG+F4"}},
        MustTell{"tx2", {"ohne jede Gewähr", "LICENSE"}},
        MustTell{"tx4", {"ALT+F1", "ALT+F10", "STRG+F2", "ALT+V", "ALT+M", "ALT+Y"}},
        MustTell{"tx8", {"F4", "F6", "Platzhalter  (!) =  ?"}},
        MustTell{"tx9", {"drucker.txt", "aktuellen Verzeichnis", "ALT+F4"}},
        MustTell{"tx11", {"STRG+F1", "STRG+F2", "Ausschneiden", "Einfügen", "Kopieren", "Pressen"}},
        MustTell{"tx15", {"ALT+F7", "ALT+N"}}, MustTell{"ty1", {"F3", "J", "Eingabetaste"}},
        MustTell{"ty2", {"F2", "F3", "Wollen Sie dieses Projekt wirklich speichern ? (J/N)"}},
        MustTell{"ty6", {"ALT+E", "Einheit (zB.  DM)  =  ?"}},
        MustTell{"ty7", {"weza", "wez", "16 Stellen", "7 Stellen"}},
        MustTell{"ty8", {"ALT+F3", "ALT+F5", "Zusammenführen"}},
        MustTell{"ty9",
                 {"weza", "wez", "wezcalc", "doppelter Genauigkeit", "einfacher Genauigkeit"}},
        MustTell{"ty10", {"ALT+R", "RUNDEN IST AN"}},
        MustTell{"ty11", {"&", "§", "#", "Anführungszeichen", "WEGDRUCK", "ALT+F2"}},
        MustTell{"ty12", {"╨", "╥", "ALT+V", "ALT+M"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The demos topic names every example sheet the build makes, by the name it is loaded under.
TEST(DemosTopic, NamesEveryExampleSheet) {
  Text all;
  for (const auto& row : help_rows("ty1")) all += row + "\n";
  const auto names = example_names();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    EXPECT_NE(all.find(name + ".wez"), Text::npos) << name;
  }
}

}  // namespace
}  // namespace weza::test
