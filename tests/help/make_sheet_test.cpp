// The build tool that writes the help files and example sheets: what it lays where, and what it
// refuses, naming the line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "core/cp437.hpp"
#include "help_sources.hpp"
#include "sheet/sheet_format.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;

// Runs the built tool as a process of its own, in a fresh directory for each test, and judges it
// by exit status, error text and output file.
class MakeSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "weza_make_sheet_XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why pattern is a writable string. dir_ is set
    // from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Run {
    // Stays -1 when the process did not end by a normal exit, so it matches none of the expected
    // codes.
    int status = -1;
    std::string message;  // what the tool wrote to standard error
    std::string bytes;    // the file it wrote
  };

  Run run(const char* mode, const std::string& utf8_source) {
    const auto in = dir_ / "in.txt";
    const auto out = dir_ / "out";
    const auto err = dir_ / "err.txt";
    // A file left by an earlier call in the same test could otherwise pass for the output of this
    // one.
    std::filesystem::remove(out);
    // The temporary stream closes at the end of this statement, so the source is fully written
    // before the tool starts. Binary mode keeps the line ends as given.
    std::ofstream(in, std::ios::binary) << utf8_source;
    const std::string cmd = std::string("'") + WEZA_MAKE_SHEET + "' " + mode + " '" + in.string() +
                            "' '" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    Run r;
    // std::system returns a wait status; the exit code has to be taken out of it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.message = read_file(err.string());
    r.bytes = read_file(out.string());
    return r;
  }

  std::filesystem::path dir_;
};

TEST_F(MakeSheet, HelpTextStartsAtTheFirstTextPosition) {
  const Run r = run("--help", "Zeile eins\nÄrger mit π und 50%\n");
  ASSERT_EQ(r.status, 0) << r.message;
  const auto items = sheet::decode_sheet_items(r.bytes);
  // The first byte of an item is not part of the text. Positions count from 1, so the second row
  // starts at 81.
  const Text display = items.item2.substr(1);
  EXPECT_EQ(trim_right(mid(display, 1, 80)), "Zeile eins");
  EXPECT_EQ(trim_right(mid(display, 81, 80)), "Ärger mit π und 50%"_cp437.str());
  // In the calculation text the byte AC stands where the display has %. It is added outside the
  // _cp437 literal because it is a raw byte, not UTF-8.
  EXPECT_EQ(trim_right(mid(items.item1.substr(1), 81, 80)),
            "Ärger mit π und 50"_cp437.str() + "\xAC");
  EXPECT_EQ(items.scroll_counter, 0);
}

TEST_F(MakeSheet, SheetStartsOnSheetLineOneAndKeepsCommasInTheDisplayOnly) {
  const Run r = run("--sheet", "Preis 1,5 + 2 =\n");
  ASSERT_EQ(r.status, 0) << r.message;
  const auto texts = sheet::plain_load_texts(sheet::decode_sheet_items(r.bytes));
  // 25 rows of 80 cells. Row 0 stays blank, so the source's first line begins at position 81.
  EXPECT_EQ(len(texts.display), 2000);
  EXPECT_EQ(trim(left(texts.display, 80)), "");
  EXPECT_EQ(trim_right(mid(texts.display, 81, 80)), "Preis 1,5 + 2 =");
  // The comma becomes one blank, which keeps both texts the same length and their columns in step.
  EXPECT_EQ(trim_right(mid(texts.calc, 81, 80)), "Preis 1 5 + 2 =");
}

TEST_F(MakeSheet, LongSheetGrowsByWholeLines) {
  std::string source;
  for (int k = 1; k <= 30; ++k) source += "Zeile\n";
  const Run r = run("--sheet", source);
  ASSERT_EQ(r.status, 0) << r.message;
  const auto items = sheet::decode_sheet_items(r.bytes);
  EXPECT_EQ(trim_right(mid(items.item2.substr(1), 30 * 80 + 1, 80)), "Zeile");
}

struct Refused {
  std::string mode;
  std::string source;
  std::string names;  // the part of the message that says where and why
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.mode << " refuses " << c.names;
}

// MakeSheet already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MakeSheetRefuses : public MakeSheet, public ::testing::WithParamInterface<Refused> {};

TEST_P(MakeSheetRefuses, WithExitOneAndTheLine) {
  const Run r = run(GetParam().mode.c_str(), GetParam().source);
  // Status 1 is for a refused source; a wrong mode gives 2, as the last test shows.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.message.find(GetParam().names), std::string::npos) << r.message;
  EXPECT_TRUE(r.bytes.empty()) << "a refused source must leave no file";
}

// One column more than a sheet row holds.
const std::string k81(81, 'x');
const std::string k76(76, 'x');
const std::string k24 = [] {
  std::string s;
  for (int k = 0; k < 24; ++k) s += "x\n";
  return s;
}();

// Lines are counted from 1. The comma is refused for --help alone: a test above passes one to
// --sheet.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeSheetRefuses,
    ::testing::Values(Refused{"--help", "gut\nein, Komma\n", "line 2: comma"},
                      Refused{"--help", "Gänsefüßchen „so“\n", "line 1: character «„»"},
                      Refused{"--sheet", "ok\nok\nEuro €\n", "line 3: character «€»"},
                      Refused{"--sheet", "Tab\there\n", "line 1: control character"},
                      Refused{"--sheet", "ok\n" + k81 + "\n", "line 2: 81 columns"},
                      Refused{"--help", k76 + "\n", "line 1: 76 columns"},
                      Refused{"--help", k24, "24 lines"}));

TEST_F(MakeSheet, UnknownModeIsAUsageError) {
  EXPECT_EQ(run("--other", "x\n").status, 2);
}

}  // namespace
}  // namespace weza::test
