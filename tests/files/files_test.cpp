// Sheet files through the whole program: save, load, merge, the questions, the error paths, and
// printing, in a real temporary directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <random>

#include "core/cp437.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Drives the program with scripted keys and then checks what it left behind: the bytes in a
// temporary directory, the sheet's calculation and display texts, the screen, or the lines sent to
// the printer. Keys are strung together on a Scenario and take effect at run(), so each check
// comes after a run(). The byte offsets used further down rest on one file layout: "A" plus the
// calculation text, "A" plus the display text, a counter line, and the end mark 1A, with CR LF
// after each of the three lines. Tests that read a file back mostly use a second Scenario, so that
// nothing can survive in memory.
std::string blank_sheet_file() {
  const Text blank = blanks(sheet::kNewSheetCells);
  return "A" + blank + "\r\nA" + blank + "\r\n 0 \r\n\x1A";
}

// Answers the question behind F2 with J, then gives the name. The keys are only added to the
// script: the caller has to call run() before it looks at the file, and may chain more keys first.
Scenario& save_as(Scenario& s, const std::string& name) {
  return s.key(key::F(2)).type("J").key(key::Enter).type(name).key(key::Enter);
}

// The same key sequence as save_as, but behind F3. A failed read leaves the error box waiting, so
// keys chained after this call go to the box first.
Scenario& load(Scenario& s, const std::string& name) {
  return s.key(key::F(3)).type("J").key(key::Enter).type(name).key(key::Enter);
}

TEST(SheetFiles, ABlankSheetIs4012Bytes) {
  TempDir dir;
  Scenario s;
  save_as(s.in(dir), "leer.wez").run();
  EXPECT_EQ(dir.read("leer.wez"), blank_sheet_file());
  // Two texts of 1 + 2000 + 2 bytes make 4006, the counter line " 0 " with its line end adds 5,
  // and the end mark 1 more: 4012.
  EXPECT_EQ(dir.read("leer.wez").size(), 4012u);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"leer.wez"});  // no temporary file left
  EXPECT_EQ(s.program.ed.file.name, "leer.wez");
}

TEST(SheetFiles, TheCommaIsWrittenAsD9AndComesBack) {
  TempDir dir;
  Scenario s;
  s.in(dir).key(key::Home).key(key::Up).key(key::Down);  // back on the sheet
  s.run();
  // Writes straight into the display text, because a typed comma brings up the decimal-point note,
  // which swallows the next key. The run() before it has to come first, or the pending keys would
  // act on the sheet after this change.
  s.program.ed.sheet.overwrite_display(1, "12,5");
  save_as(s, "komma.wez").run();
  const std::string bytes = dir.read("komma.wez");
  // The first line takes bytes 0 to 2002 ("A", 2000 cells, CR LF), so byte 2003 is the "A" of the
  // display text and its first cell follows at 2004.
  EXPECT_EQ(bytes.substr(2003, 6), std::string("A12\xD9") + "5 ");
  Scenario t;
  load(t.in(dir), "komma.wez").run();
  EXPECT_EQ(t.display(1, 4), "12,5");
  EXPECT_EQ(t.program.ed.sheet.display().size(), 2000u);
}

TEST(SheetFiles, RoundTripKeepsTextsAndResults) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("Äpfel 3 Stück").key(key::Enter).type("12,5 kg").key(key::Enter).type("2*(3+4) =");
  save_as(s, "einkauf.wez").run();
  const std::string calc = s.program.ed.sheet.calc(), display = s.program.ed.sheet.display();
  s.key(key::F(5)).type("J").key(key::Enter).run();
  // Shows that the sheet really is blank before the load, so the texts compared below can only
  // come from the file.
  EXPECT_EQ(s.display(81, 5), "     ");
  load(s, "einkauf.wez").run();
  EXPECT_EQ(s.program.ed.sheet.calc(), calc);
  EXPECT_EQ(s.program.ed.sheet.display(), display);
  // The key after the comma closes the decimal-point note, so the second row reads "12, kg".
  // The digits of the rows before the task belong to it: 3, 12 and 2 read as 3122, times 7.
  EXPECT_EQ(s.cells({Row{3}, Col{1}}, 6), "12, kg");
  EXPECT_EQ(s.cells({Row{4}, Col{1}}, 18), "2*(3+4) =   21854 ");
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 13), "Äpfel 3 Stück");
}

TEST(SheetFiles, ThirtyRowsAndTheCounterLine) {
  TempDir dir;
  Scenario s;
  s.in(dir).key(key::End);
  for (int i = 0; i < 6; ++i) s.key(key::Down);
  s.key(key::Left).type("x");  // at column 79: typed at column 80 it would scroll once more
  save_as(s, "lang.wez").run();
  // The text grew by five rows, from 2000 to 2400 cells, while the counter saved below is 6.
  // Neither number can be worked out from the other by adding 25.
  EXPECT_EQ(s.program.ed.sheet.calc().size(), 2400u);  // 30 rows
  const std::string bytes = dir.read("lang.wez");
  EXPECT_EQ(bytes.size(), 2u * (1 + 2400 + 2) + 5 + 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 6), " 6 \r\n\x1A");
  Scenario t;
  load(t.in(dir), "lang.wez").run();
  EXPECT_EQ(t.program.ed.file.scroll_counter, 6);
  // Both texts come back with one common length, a multiple of 80.
  EXPECT_EQ(t.program.ed.sheet.calc().size(), t.program.ed.sheet.display().size());
  EXPECT_EQ(t.program.ed.sheet.calc().size() % 80, 0u);
}

TEST(SheetFiles, SaveOffersTheLastNameAndOverwritesInPlace) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("1=");  // a task, so that the pass after saving shows no notice
  save_as(s, "a.wez").type("z");
  // No name is typed here: the second Enter accepts the one on offer, which must be a.wez from the
  // save before.
  s.key(key::F(2)).type("J").key(key::Enter).key(key::Enter).run();
  EXPECT_NE(dir.read("a.wez").find('z'), std::string::npos);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"a.wez"});
}

TEST(SheetFiles, MergeInsertsAtTheCursorAndShiftsTheRest) {
  TempDir dir;
  sheet::SheetTexts part;
  // Only three cells hold anything. The blanks around them are cut off before the merge, which is
  // why the sheet grows by 3 to 2003 cells and not by a whole sheet.
  part.type(pos(0, 1), "1+1");
  dir.write("teil.wez", "A" + part.calc() + "\r\nA" + part.display() + "\r\n 0 \r\n\x1A");
  Scenario s;
  // Home and three steps to the right put the cursor on the d, so the merged piece must split the
  // row between abc and def.
  s.in(dir).type("abcdef").key(key::Home).key(key::Right).key(key::Right).key(key::Right);
  s.key(key::AltF(3)).type("teil.wez").key(key::Enter).run();
  EXPECT_EQ(s.display(81, 9), "abc1+1def");
  EXPECT_EQ(s.calc(81, 9), "abc1+1def");
  EXPECT_EQ(s.program.ed.sheet.calc().size(), 2003u);
  EXPECT_EQ(s.program.ed.sheet.display().size(), 2003u);
  EXPECT_FALSE(s.program.ed.merge.pending);
  s.key(key::AltF(5)).run();  // the same merge texts once more
  // The second insertion lands at cell 81, in front of abc, not behind the piece merged first.
  EXPECT_EQ(s.display(81, 12), "1+1abc1+1def");
}

TEST(SheetFiles, AnswerOtherThanYesSavesNothing) {
  TempDir dir;
  Scenario s;
  // "ja" begins with the right letter in lower case but does not count as the J that save_as
  // types. The task is still computed afterwards.
  s.in(dir).type("4+4=").key(key::F(2)).type("ja").key(key::Enter).run();
  EXPECT_TRUE(dir.names().empty());
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 8), "4+4=   8");
}

// One file that must not load: name becomes the test's suffix, file is typed at the F3 prompt, and
// message has to appear somewhere on the screen.
struct ErrorCase {
  const char* name;
  const char* file;
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every damaged file is written for every case, and the parameter picks the one to load. Each
// differs from a whole sheet in one respect, so that the message can be tied to that damage.
TEST_P(LoadErrors, ShowTheirMessageOverTheSheetGivenBack) {
  TempDir dir;
  dir.write("zwei.wez", "Aabc\r\nAabc\r\n\x1A");
  dir.write("leer.wez", "");
  dir.write("einzeilig.wez", "A" + std::string(1 << 20, 'x'));
  // Damaged sheets: whatever part of them is right, none of it is loaded.
  const std::string whole = sheet::encode_sheet("7*6=" + blanks(1996), "7*6=" + blanks(1996), 0);
  // Drops just the last byte, the end mark; texts and counter stay complete.
  dir.write("abgeschnitten.wez", whole.substr(0, whole.size() - 1));
  dir.write("ungleich.wez", "A7*6=" + blanks(1996) + "\r\nA7*6=\r\n 0 \r\n\x1A");
  std::string nul = whole;
  // Byte 2500 lies inside the display text, which takes bytes 2004 to 4003, so the line structure
  // stays intact.
  nul[2500] = '\0';
  dir.write("nullbytes.wez", nul);
  // The first 4006 bytes are both text lines with their line ends; only the counter line is
  // replaced, by a word instead of a number.
  dir.write("zaehler.wez", whole.substr(0, 4006) + " zwei \r\n\x1A");
  Scenario s;
  s.in(dir).type("alt");
  load(s, GetParam().file).run();
  EXPECT_NE(s.screen().find("FEHLFUNKTION"), std::string::npos);
  EXPECT_NE(s.screen().find(GetParam().message), std::string::npos) << s.screen();
  // The read failed, so the sheet is as it was before F3: texts, file name and screen.
  EXPECT_EQ(s.display(81, 3), "alt");
  EXPECT_EQ(s.calc(81, 3), "alt");
  EXPECT_EQ(s.program.ed.file.name, "");
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 3), "alt");
  EXPECT_EQ(s.row(1).substr(0, 8), " RECHNEN");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        ErrorCase{"Missing", "fehlt.wez", "Datei konnte nicht gefunden werden"},
        ErrorCase{"MissingDirectory", "nichtda\\x.wez", "Pfad nicht gefunden"},
        ErrorCase{"TwoItemsOnly", "zwei.wez", "Blattdatei beschädigt: Zeile 3 fehlt"},
        ErrorCase{"Directory", ".", "Unzulässiger Dateiname"},
        ErrorCase{"Empty", "leer.wez", "Die Datei ist keine Blattdatei"},
        ErrorCase{"OneMegabyteLine", "einzeilig.wez", "Blattdatei beschädigt: Zeile 2 fehlt"},
        ErrorCase{"Fifo", "/dev/zero", "Unzulässiger Dateiname"},
        ErrorCase{"Truncated", "abgeschnitten.wez", "Blattdatei beschädigt: Dateiende fehlt"},
        ErrorCase{"TextsOfDifferentLengths", "ungleich.wez",
                  "Blattdatei beschädigt: Texte verschieden lang"},
        ErrorCase{"NulBytes", "nullbytes.wez", "Blattdatei beschädigt: Nullbytes in der Datei"},
        ErrorCase{"WrongCounter", "zaehler.wez",
                  "Blattdatei beschädigt: Zähler in Zeile 3 falsch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetFiles, RandomBytesLoadAsTextOrEndInANumberedError) {
  // The fixed seed gives the same twenty files on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    std::string bytes(static_cast<std::size_t>(rng() % 6000), ' ');
    for (auto& b : bytes) b = static_cast<char>(rng() % 256);
    // Odd rounds put the bytes into the frame of a sheet file, so that they get past the check of
    // the first letter and reach the later ones. Even rounds are raw bytes.
    if (round % 2)
      bytes = "A" + bytes.substr(0, bytes.size() / 2) + "\r\nA" + bytes.substr(bytes.size() / 2) +
              "\r\n 1 \r\n";
    dir.write("zufall.wez", bytes);
    Scenario s;
    // Whether a load succeeds depends on the bytes, so the keys after it must suit both outcomes:
    // they answer a box if one waits.
    load(s.in(dir), "zufall.wez").key(key::Esc).type("N").key(key::Enter).run();
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.program.ed.sheet.calc().size(), s.program.ed.sheet.display().size());
    EXPECT_GE(s.program.ed.sheet.calc().size(), 2000u);
  }
}

TEST(SheetFiles, AMegabyteSheetLoadsWithOneCommonLength) {
  TempDir dir;
  const std::string big(1 << 20, '7');
  // The display text ends far earlier than the calculation text once trailing blanks go.
  const std::string shown = big.substr(0, 1000) + std::string(big.size() - 1000, ' ');
  dir.write("gross.wez", "A" + big + "\r\nA" + shown + "\r\n 0 \r\n\x1A");
  Scenario s;
  load(s.in(dir), "gross.wez").run();
  EXPECT_EQ(s.program.ed.sheet.calc().size(), s.program.ed.sheet.display().size());
  // 1048576 is no multiple of 80 (16 cells are left over), so the common length has to be rounded
  // up, to at least 1048640.
  EXPECT_EQ(s.program.ed.sheet.calc().size() % 80, 0u);
  EXPECT_GE(s.program.ed.sheet.calc().size(), big.size());
}

TEST(SaveErrors, InjectedFailuresShowTheirMessageAndKeepTheOldFile) {
  const struct {
    int number;
    const char* message;
  } cases[] = {{61, "Diskette/Festplatte voll "}, {70, "Zugriff nicht gestattet"}};
  // The old file is a sheet: a save writes over no other file.
  const std::string old = sheet::encode_sheet("old", "old", 0);
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("alt.wez", old);
    Scenario s;
    // Must be set before the save runs; the write then fails with this error number.
    s.rig.files.fail_write = c.number;
    save_as(s.in(dir), "alt.wez").run();
    EXPECT_NE(s.screen().find(c.message), std::string::npos) << c.number;
    EXPECT_EQ(dir.read("alt.wez"), old);
  }
}

TEST(SaveErrors, AFileSizeLimitActsAsAFullDiskAndTheOldFileSurvives) {
  TempDir dir;
  const std::string old_sheet = sheet::encode_sheet("old contents", "old contents", 0);
  dir.write("alt.wez", old_sheet);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the program can report.
  std::signal(SIGXFSZ, SIG_IGN);
  // 1024 bytes are far less than the 4012 of a blank sheet, so the save breaks off partway.
  rlimit old{}, small{1024, 1024};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
  // again, and the restore after the save would fail.
  small.rlim_max = old.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Scenario s;
  save_as(s.in(dir), "alt.wez").run();
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_NE(s.screen().find("Diskette/Festplatte voll "), std::string::npos) << s.screen();
  EXPECT_EQ(dir.read("alt.wez"), old_sheet);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"alt.wez"});
}

TEST(Printing, MarksAreBlankedAndRowsGoOutWithLineEnds) {
  Scenario s;
  s.type("\"Preis\" &geheim& 2+3=          #x §y end&").key(key::F(1)).key(key::AltF(4)).run();
  const auto& lines = s.rig.printer.lines;
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1].size(), 80u);
  // Quotes become blanks and keep their word; a pair of & goes together with the text between. The
  // ten blanks are the 8 cells of &geheim& and one on each side. Behind the task stand 16 cells,
  // #x and §y included: the result takes 3 and 13 print blank. The last & has no partner and
  // stays.
  const std::string expected =
      " Preis " + std::string(10, ' ') + "2+3=" + "  5" + std::string(13, ' ') + "end&";
  EXPECT_EQ(cp437::to_utf8(lines[1]).substr(0, expected.size()), expected);
  s.key(key::AltF(4)).run();  // printing twice prints the same
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[26], lines[1]);
}

// The result text lies on the display text until the sheet changes after the pass: a change
// must not reach the printout, which is the sheet as the pass found it.
TEST(Printing, WhatIsTypedAfterThePassIsNotPrinted) {
  Scenario s;
  s.type("2+3=").key(key::F(1)).key(key::Down).type("neu").key(key::AltF(4)).run();
  // Cell 169 is row 3, column 9 (2 * 80 + 9). Without this check the blank third line below could
  // simply mean that nothing was typed.
  ASSERT_EQ(s.display(169, 3), "neu");
  const auto& lines = s.rig.printer.lines;
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1].substr(0, 8), "2+3=  5 ");
  EXPECT_EQ(lines[2], std::string(80, ' '));
}

TEST(Printing, BeforeAnyPassTheResultTextIsBlank) {
  Scenario s;
  s.key(key::AltF(4)).run();
  ASSERT_EQ(s.rig.printer.lines.size(), 25u);
  EXPECT_EQ(s.rig.printer.lines[3], std::string(80, ' '));
}

}  // namespace
}  // namespace weza::test
