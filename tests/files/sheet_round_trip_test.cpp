// Every sheet the program saves loads again with the same texts: the bytes of the sheet file
// through the real file services and back, for sheets of every shape the editor produces, the
// scroll counter at its limits and the sheet at the size limit.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.hpp"
#include "platform/dos_files.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

struct CounterLine {
  const char* name;
  const char* line;  // the file's third line, without its CR LF
  int counter;
};

void PrintTo(const CounterLine& c, std::ostream* os) {
  *os << c.name << " (\"" << c.line << "\" reads " << c.counter << ")";
}

class StoredCounters : public ::testing::TestWithParam<CounterLine> {};

// Older builds let the counter grow past 16 bits (" 33978 "): such files load, the counter at
// the nearer limit.
TEST_P(StoredCounters, AreReadWithinSixteenBits) {
  const std::string bytes = "A1+1=\r\nA1+1=\r\n" + std::string(GetParam().line) + "\r\n\x1A";
  EXPECT_EQ(sheet::decode_sheet_items(bytes).scroll_counter, GetParam().counter);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StoredCounters,
    ::testing::Values(CounterLine{"Zero", " 0 ", 0}, CounterLine{"Twelve", " 12 ", 12},
                      CounterLine{"Negative", "-7 ", -7}, CounterLine{"TheLimit", " 32767 ", 32767},
                      CounterLine{"TheLowLimit", "-32768 ", -32768},
                      CounterLine{"PastTheLimit", " 33978 ", 32767},
                      CounterLine{"PastTheLowLimit", "-40000 ", -32768},
                      CounterLine{"ManyDigits", " 999999999999999999999999 ", 32767},
                      CounterLine{"NoNumber", " x ", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollCounter, StopsAtTheLimitWhenItCounts) {
  struct Case {
    int before, after;
  } cases[] = {{0, 1}, {-32768, -32767}, {32766, 32767}, {32767, 32767}, {40000, 32767}};
  for (const auto& c : cases) EXPECT_EQ(sheet::counted_up(c.before), c.after) << c.before;
}

TEST(ScrollCounter, IsWrittenWithinSixteenBits) {
  struct Case {
    int counter;
    const char* line;
  } cases[] = {{0, " 0 "},         {12, " 12 "},       {-5, "-5 "},
               {32767, " 32767 "}, {40000, " 32767 "}, {-40000, "-32768 "}};
  for (const auto& c : cases) {
    const std::string bytes = sheet::encode_sheet("A", "A", c.counter);
    EXPECT_EQ(
        bytes.substr(bytes.size() - 3 - std::string(c.line).size(), std::string(c.line).size()),
        c.line)
        << c.counter;
  }
}

// A sheet as the editor holds it: both texts equally long, whole rows, at least 25 of them.
struct Sheet {
  const char* name;
  Text calc, display;
  int counter = 0;
};

// Whole rows by their number; texts of any other length by their bytes.
void PrintTo(const Sheet& s, std::ostream* os) {
  *os << s.name << " (";
  if (s.calc.size() == s.display.size() && s.calc.size() % sheet::kSheetColumns == 0)
    *os << s.calc.size() / sheet::kSheetColumns << " rows";
  else
    *os << s.calc.size() << " and " << s.display.size() << " bytes";
  *os << ", counter " << s.counter << ")";
}

Text rows_of(const Text& start, int rows) {
  Text t = start;
  t.resize(static_cast<std::size_t>(rows * sheet::kSheetColumns), ' ');
  return t;
}

// The largest sheet whose file is exactly at the size limit: the two texts and the 16 bytes
// around them ("A" and CR LF twice, " 0 " CR LF, the end mark).
Sheet sheet_at_the_size_limit() {
  const std::size_t room = platform::PosixDosFiles::kMaxFileBytes - 2 * 3 - 5 - 1;
  Text calc(room / 2, ' '), display(room / 2, ' ');
  for (std::size_t at = 0; at + 5 < calc.size(); at += 997) {
    calc.replace(at, 4, "1+2=");
    display.replace(at, 5, "1+2=,");
  }
  calc.back() = 'x';
  display.back() = 'y';
  return {"AtTheSizeLimit", calc, display};
}

class SavedSheets : public ::testing::TestWithParam<Sheet> {};

TEST_P(SavedSheets, LoadAgainWithTheSameTexts) {
  TempDir dir;
  platform::PosixDosFiles fs;
  ASSERT_TRUE(fs.change_directory(dir.path));
  const Sheet& sheet = GetParam();
  fs.write_file("blatt.wez", sheet::encode_sheet(sheet.calc, sheet.display, sheet.counter));
  const auto items = sheet::decode_sheet_items(fs.read_file("blatt.wez"));
  const auto texts = sheet::plain_load_texts(items);
  // The file does not keep blank rows at the end; everything else comes back cell for cell.
  EXPECT_EQ(trim_right(texts.calc), trim_right(sheet.calc));
  EXPECT_EQ(trim_right(texts.display), trim_right(sheet.display));
  EXPECT_EQ(texts.calc.size(), texts.display.size());
  EXPECT_EQ(texts.calc.size() % 80, 0u);
  EXPECT_EQ(items.scroll_counter, std::clamp(sheet.counter, -32768, 32767));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SavedSheets,
    ::testing::Values(
        Sheet{"Blank", rows_of("", 25), rows_of("", 25)},
        Sheet{"CommasInTheDisplayText", rows_of("12 5 + 1 =", 25), rows_of("12,5 + 1 =", 25)},
        Sheet{"LeadingBlanksAndAQuote", rows_of("   \"x\" 1+1=", 25), rows_of("   \"x\" 1+1=", 25)},
        Sheet{"TextOnlyInTheDisplayText", rows_of("", 25),
              rows_of("                23.12.2026 blatt.wez", 25)},
        Sheet{"ThirtyRowsWithTheLastOneUsed", rows_of(Text(2399, ' ') + "x", 30),
              rows_of(Text(2399, ' ') + "x", 30)},
        Sheet{"UmlautsAndSymbols", rows_of("äpfel ß √4 ="_cp437, 25),
              rows_of("äpfel ß √4 ="_cp437, 25)},
        Sheet{"CounterAtTheLimit", rows_of("1+1=", 25), rows_of("1+1=", 25), 32767},
        Sheet{"CounterAtTheLowLimit", rows_of("1+1=", 25), rows_of("1+1=", 25), -32768},
        Sheet{"CounterPastTheLimit", rows_of("1+1=", 25), rows_of("1+1=", 25), 33978},
        sheet_at_the_size_limit()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedSheets, TheLargestSheetFillsTheFileToTheLimit) {
  const Sheet sheet = sheet_at_the_size_limit();
  EXPECT_EQ(sheet.calc.size(), sheet.display.size());
  EXPECT_EQ(sheet::encode_sheet(sheet.calc, sheet.display, sheet.counter).size(),
            platform::PosixDosFiles::kMaxFileBytes);
}

// The texts the file format has no room for (a line end or the end mark inside a text, typed
// with Ctrl+J) are written as blanks, so that every other cell stays where it was.
TEST(SavedSheets, ALineEndInsideATextDoesNotShiftTheRest) {
  const Text calc = rows_of(
      "1\n2\x1A"
      "3\r4=",
      25);
  const Text display = rows_of(
      "1\n2\x1A"
      "3\r4=,",
      25);
  const auto texts =
      sheet::plain_load_texts(sheet::decode_sheet_items(sheet::encode_sheet(calc, display, 3)));
  EXPECT_EQ(trim_right(texts.calc), "1 2 3 4=");
  EXPECT_EQ(trim_right(texts.display), "1 2 3 4=,");
}

// Through the program: the counter counts up to its limit and stops, the sheet is saved, and it
// loads again (F3) with the counter and the texts it had.
TEST(SavedSheets, ACounterAtTheLimitIsSavedAndLoadedByTheProgram) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("5*5 =").run();
  s.program.ed.file.scroll_counter = 32765;
  for (int i = 0; i < 30; ++i) s.key(key::Down);  // past the last row: the sheet scrolls
  s.key(key::F(2)).type("J").key(key::Enter).type("grenze.wez").key(key::Enter).run();
  EXPECT_EQ(s.program.ed.file.scroll_counter, 32767);
  const std::string bytes = dir.read("grenze.wez");
  EXPECT_EQ(bytes.substr(bytes.size() - 10), " 32767 \r\n\x1A");
  const Text calc = s.program.ed.sheet.calc(), display = s.program.ed.sheet.display();
  Scenario t;
  t.in(dir).key(key::F(3)).type("J").key(key::Enter).type("grenze.wez").key(key::Enter).run();
  EXPECT_EQ(t.program.ed.file.scroll_counter, 32767);
  EXPECT_EQ(trim_right(t.program.ed.sheet.calc()), trim_right(calc));
  EXPECT_EQ(trim_right(t.program.ed.sheet.display()), trim_right(display));
  EXPECT_EQ(t.cells({Row{2}, Col{1}}, 8), "5*5 =   ");
}

// A file an older build wrote with the counter past 16 bits loads and computes.
TEST(SavedSheets, AnOlderFileWithTheCounterPastTheLimitLoads) {
  TempDir dir;
  dir.write("alt.wez", "A" + blanks(sheet::kSheetColumns) + "5*5 =\r\nA" +
                           blanks(sheet::kSheetColumns) + "5*5 =\r\n 33978 \r\n\x1A");
  Scenario s;
  s.in(dir).key(key::F(3)).type("J").key(key::Enter).type("alt.wez").key(key::Enter).run();
  EXPECT_EQ(s.program.ed.file.scroll_counter, 32767);
  EXPECT_EQ(s.cells({Row{2}, Col{1}}, 10), "5*5 =   25");
}

// A sheet larger than the loader takes is not saved: error 7, the old file kept.
TEST(SavedSheets, ASheetPastTheSizeLimitIsRefusedAndTheOldFileStays) {
  TempDir dir;
  const std::string old = sheet::encode_sheet("old", "old", 0);
  dir.write("blatt.wez", old);
  Scenario s;
  s.in(dir).type("1+1=").run();
  const std::size_t big = platform::PosixDosFiles::kMaxFileBytes / 2 + 80;
  s.program.ed.sheet.append_blanks(static_cast<int>(big - big % 80 + 80) -
                                   s.program.ed.sheet.size());
  s.key(key::F(2)).type("J").key(key::Enter).type("blatt.wez").key(key::Enter).run();
  EXPECT_NE(s.screen().find("Ihr Speicher ist voll"), std::string::npos) << s.screen();
  EXPECT_EQ(dir.read("blatt.wez"), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"blatt.wez"});
}

}  // namespace
}  // namespace weza::test
