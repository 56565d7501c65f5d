// What the program knows of a sheet's file on disk beyond its bytes: a file that another program
// wrote since the sheet was loaded or saved is not replaced without a question; the copy of the
// old contents that a killed save in place kept is offered before such a file is loaded; the
// start of the program clears away what saves of killed processes left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/dos_files.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

std::string sheet_of(const std::string& row) {
  Text text = blanks(sheet::kNewSheetCells);
  text.replace(80, row.size(), row);
  return sheet::encode_sheet(text, text, 0);
}

Scenario& save_as(Scenario& s, const std::string& name) {
  return s.key(key::F(2)).type("J").key(key::Enter).type(name).key(key::Enter);
}

// F2, J, and Enter on the name that the field offers: the sheet's own.
Scenario& save_again(Scenario& s) {
  return s.key(key::F(2)).type("J").key(key::Enter).key(key::Enter);
}

Scenario& load(Scenario& s, const std::string& name) {
  return s.key(key::F(3)).type("J").key(key::Enter).type(name).key(key::Enter);
}

bool shows(const Scenario& s, const std::string& text) {
  return s.screen().find(text) != std::string::npos;
}

constexpr const char* kChangedQuestion =
    "blatt.wez wurde inzwischen geändert. Trotzdem speichern ? (J/N)";

struct Writer {
  const char* name;
  std::function<void(Scenario& first, const TempDir& dir)> start;  // the sheet comes from the file
};

void PrintTo(const Writer& c, std::ostream* os) {
  *os << c.name;
}

class ChangedOnDisk : public ::testing::TestWithParam<Writer> {};

// Two programs on one file: the second one's save comes between the first one's load (or save)
// and its next save, which asks first, naming the file. N keeps the other's sheet, J replaces it.
TEST_P(ChangedOnDisk, AsksBeforeReplacingWhatAnotherProgramWrote) {
  for (const char* answer : {"N", "J"}) {
    TempDir dir;
    Scenario first;
    first.in(dir);
    GetParam().start(first, dir);
    first.type("erster").run();
    Scenario second;
    const SeenScreens seen_second(second);
    second.in(dir).type("zweiter 3*3=");
    save_as(second, "blatt.wez").run();
    EXPECT_FALSE(seen_second.any_shows("wurde inzwischen"));
    const std::string theirs = dir.read("blatt.wez");
    const SeenScreens seen(first);
    save_again(first).run();
    EXPECT_TRUE(shows(first, kChangedQuestion)) << first.screen();
    EXPECT_EQ(dir.read("blatt.wez"), theirs);  // nothing written before the answer
    save_again(first).type(answer).key(key::Enter).run();
    if (*answer == 'N') {
      EXPECT_EQ(dir.read("blatt.wez"), theirs);
    } else {
      EXPECT_NE(dir.read("blatt.wez").find("erster"), std::string::npos);
      // Saved now: the next save is the sheet's own again and asks nothing.
      const SeenScreens seen_after(first);
      first.type("x");
      save_again(first).run();
      EXPECT_FALSE(seen_after.any_shows("wurde inzwischen"));
      EXPECT_NE(dir.read("blatt.wez").find("xrster"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, ChangedOnDisk,
                         ::testing::Values(Writer{"AfterALoad",
                                                  [](Scenario& first, const TempDir& dir) {
                                                    dir.write("blatt.wez",
                                                              sheet_of("geladen 1+1="));
                                                    load(first, "blatt.wez");
                                                  }},
                                           Writer{"AfterASave",
                                                  [](Scenario& first, const TempDir&) {
                                                    first.type("gesichert 1+1=");
                                                    save_as(first, "blatt.wez");
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save of one's own sheet again, and a save under a name the sheet never came from, ask
// nothing more than they always did.
TEST(ChangedOnDisk, NoQuestionWhereNothingChangedOrTheFileIsAnotherOne) {
  TempDir dir;
  dir.write("fremd.wez", sheet_of("fremd"));
  Scenario s;
  const SeenScreens seen(s);
  s.in(dir).type("1+1=");
  save_as(s, "blatt.wez").run();
  s.type("x");
  save_again(s).run();
  save_as(s, "fremd.wez").run();
  EXPECT_FALSE(seen.any_shows("wurde inzwischen"));
  EXPECT_NE(dir.read("blatt.wez").find("x"), std::string::npos);
  EXPECT_NE(dir.read("fremd.wez").find("1+1="), std::string::npos);
}

// --- the copy that a killed save in place kept ---

constexpr const char* kInterruptedQuestion =
    "Speichern von blatt.wez unterbrochen. Alte Fassung laden ? (J/N)";

// A torn file (what a killed save in place leaves: the new first text, the old rest) and the
// copy of the old contents beside it.
void torn_file_with_copy(const TempDir& dir) {
  const std::string old = sheet_of("alt 2*2=");
  const std::string fresh = sheet_of("neu 3*3=");
  dir.write("blatt.wez", fresh.substr(0, 2003) + old.substr(2003));
  const std::vector<std::string> copies = platform::backup_paths_of(dir.file("blatt.wez"));
  ASSERT_FALSE(copies.empty());
  std::ofstream(copies[0], std::ios::binary) << old;
}

TEST(InterruptedSave, TheNextLoadOffersTheOldContents) {
  for (const char* answer : {"J", "N"}) {
    TempDir dir;
    torn_file_with_copy(dir);
    Scenario s;
    SeenScreens seen(s);
    load(s.in(dir), "blatt.wez").type(answer).key(key::Enter).run();
    EXPECT_TRUE(seen.any_shows(kInterruptedQuestion));
    if (*answer == 'J') {
      EXPECT_EQ(s.cells({Row{2}, Col{1}}, 12), "alt 2*2=   4");
    } else {
      // The file as it is: the two texts disagree, which only a copy can tell.
      EXPECT_EQ(s.calc(81, 8), "neu 3*3=");
      EXPECT_EQ(s.display(81, 8), "alt 2*2=");
    }
    // The copy stays until the file is saved whole again.
    EXPECT_EQ(dir.names().size(), 2u);
    save_again(s).run();
    EXPECT_FALSE(shows(s, "FEHLFUNKTION")) << s.screen();
    EXPECT_EQ(dir.names(), std::vector<std::string>{"blatt.wez"});
    Scenario t;
    SeenScreens seen_t(t);
    load(t.in(dir), "blatt.wez").run();
    EXPECT_FALSE(seen_t.any_shows("unterbrochen"));
    EXPECT_EQ(t.calc(81, 8), *answer == 'J' ? "alt 2*2=" : "neu 3*3=");
  }
}

// A merge is a load too: J merges the old contents.
TEST(InterruptedSave, IsOfferedByAMerge) {
  TempDir dir;
  torn_file_with_copy(dir);
  Scenario s;
  SeenScreens seen(s);
  s.in(dir).key(key::AltF(3)).type("blatt.wez").key(key::Enter).type("J").key(key::Enter).run();
  EXPECT_TRUE(seen.any_shows(kInterruptedQuestion));
  EXPECT_NE(s.program.ed.sheet.calc().find("alt 2*2="), std::string::npos);
  EXPECT_NE(s.program.ed.sheet.display().find("alt 2*2="), std::string::npos);
  EXPECT_EQ(s.program.ed.sheet.calc().find("neu"), std::string::npos);
}

// --- the start of the program tidies its start directory ---

TEST(StaleTemporaries, AreRemovedWhenTheProgramStarts) {
  TempDir dir;
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string stale = platform::save_temporary_stem("blatt.wez", gone) + "Ab12Cd";
  dir.write(stale, "half");
  dir.write("blatt.wez", sheet_of("1+1="));
  Scenario s;
  s.in(dir).run();
  EXPECT_EQ(dir.names(), std::vector<std::string>{"blatt.wez"});
}

}  // namespace
}  // namespace weza::test
