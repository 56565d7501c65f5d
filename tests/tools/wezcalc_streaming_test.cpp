// wezcalc computes a text from a file row by row in little memory, and a text from a pipe with
// the whole sheet held: both must give the same output, messages and status for every sheet,
// and the output the engine gives when it walks the whole sheet at once.
// Generated sheets bring what the row-by-row walk must get right: tasks over several rows,
// quotes that pair across rows or never, results that run into the next rows, "=" in the last
// columns, long blank stretches, a first error (which starts the pass again from the top) and
// output past what is held in memory before it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"
#include "sheet/sheet_texts.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

struct StreamCase {
  const char* name;
  int lines;
  unsigned seed;
  const char* ending;  // a task that ends the pass early, if any
  const char* options;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

std::string generated_sheet(const StreamCase& c) {
  static const char* const kPieces[] = {"1+2=",
                                        "3*4 =",
                                        "(2+3)*4=",
                                        "-7*9=",
                                        "1/3=",
                                        "10^30=",
                                        "2^0.5=",
                                        "12,5+1=",
                                        "\"a=b\" 5=",
                                        "\"",
                                        "=",
                                        "==",
                                        "x",
                                        "   ",
                                        "1=1=1=",
                                        "@+1=",
                                        "(1+",
                                        "2)*3=",
                                        "99999999*99999999="};
  std::mt19937 random(c.seed);
  std::string text = "1+1=\n";  // a first result for "@" (the last result) to read
  for (int i = 0; i < c.lines; ++i) {
    std::string line;
    const int length = static_cast<int>(random() % 81);
    while (static_cast<int>(line.size()) < length) {
      line += kPieces[random() % std::size(kPieces)];
    }
    line.resize(static_cast<std::size_t>(length));
    // Now and then a stretch of empty rows, or an "=" in the last two columns.
    if (random() % 50 == 0) text.append(random() % 200, '\n');
    if (random() % 20 == 0) line = std::string(78 + random() % 2, ' ') + "=";
    text += line + "\n";
  }
  if (*c.ending != '\0') {
    text += c.ending;
    for (int i = 0; i < 50; ++i) text += "2*" + std::to_string(i) + "=\n";
  }
  return text;
}

// The oracle: the engine's walk over the whole sheet at once, as the editor's F1 runs it, and
// the result text from sheet row 1 on without trailing blanks and empty rows at the end.
std::string whole_sheet_result(const std::string& text) {
  weza::sheet::SheetTexts sheet;
  sheet.assign({}, {});
  int line = 1;
  for (std::size_t from = 0; from <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    if (end > from)
      sheet.type(line * weza::sheet::kSheetColumns + 1,
                 std::string_view(text).substr(from, end - from));
    from = end + 1;
  }
  if (len(sheet.calc()) < weza::sheet::kNewSheetCells)
    sheet.append_blanks(weza::sheet::kNewSheetCells - len(sheet.calc()));
  sheet.begin_results();
  auto calc = weza::engine::make_calculator(weza::engine::Precision::Double);
  calc->reset_for_new_sheet();
  SilentHost host(&sheet);
  weza::Next next = weza::Next::FindNextTask;
  while (next == weza::Next::FindNextTask) {
    try {
      next = calc->find_next_task(sheet.calc(), {}, host);
    } catch (const weza::Fault& fault) {
      next = calc->handle_error(fault, host);
    }
  }
  constexpr auto kColumns = static_cast<std::size_t>(weza::sheet::kSheetColumns);
  std::string out;
  std::size_t kept = 0;
  const Text result = sheet.result();
  for (std::size_t start = kColumns; start < result.size(); start += kColumns) {
    std::string_view line(result.data() + start, std::min(kColumns, result.size() - start));
    const auto last = line.find_last_not_of(' ');
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    out += weza::cp437::to_utf8(line);
    out += '\n';
    if (!line.empty()) kept = out.size();
  }
  out.resize(kept);
  return out;
}

class WezcalcStreaming : public Wezcalc, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(WezcalcStreaming, FileAndPipeGiveTheSameOutput) {
  const StreamCase& c = GetParam();
  const std::string file = write("sheet.txt", generated_sheet(c));
  const std::string options = std::string(c.options) + " --text ";
  const Outcome streamed = run(options + file);
  const Outcome whole = run(options + "- <" + file);
  EXPECT_EQ(streamed.status, whole.status);
  EXPECT_EQ(streamed.err, whole.err);
  EXPECT_EQ(streamed.out.size(), whole.out.size());
  EXPECT_TRUE(streamed.out == whole.out);
  EXPECT_FALSE(streamed.out.empty());
  if (*c.options == '\0') {
    EXPECT_TRUE(streamed.out == whole_sheet_result(generated_sheet(c)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, WezcalcStreaming,
    ::testing::Values(StreamCase{"Small", 200, 1, "", ""},
                      StreamCase{"SmallWithError", 200, 2, "1/0=\n", ""},
                      StreamCase{"BracketMessage", 300, 9, "(1+2=\n", ""},
                      StreamCase{"LongUnit", 400, 3, "", "--unit 'Kilogramm pro Stück'"},
                      StreamCase{"Single", 400, 4, "", "--single --round"},
                      StreamCase{"TsvRecords", 2000, 5, "", "--format=tsv"},
                      StreamCase{"JsonWithError", 2000, 6, "1/0=\n", "--format=json"},
                      // More than a megabyte of output: held in a temporary file.
                      StreamCase{"PastTheHeldOutput", 60000, 7, "", ""},
                      StreamCase{"PastTheHeldOutputWithError", 60000, 8, "1/0=\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sheets made to put the end of a stretch of 50 tasks where the walk must look further: at a
// quote whose partner is on the next row, and at an "=" in the last column whose two following
// cells (a bracket on the next row) belong to its task.
TEST_F(Wezcalc, StretchEndsWhereTheNextRowStillCounts) {
  std::string forty_nine;
  for (int i = 0; i < 49; ++i) forty_nine += "1=\n";
  const std::string sheets[] = {
      forty_nine + "2= \"  3=  \n 4=\" 5=\n",
      forty_nine + std::string(76, ' ') + "5*5=\n(2)*3=\n",
      forty_nine + "\"\n" + forty_nine + "\"\n6=\n",
  };
  for (const std::string& sheet : sheets) {
    const std::string file = write("sheet.txt", sheet);
    const Outcome streamed = run("--text " + file);
    const Outcome whole = run("--text - <" + file);
    EXPECT_EQ(streamed.status, whole.status) << sheet;
    EXPECT_EQ(streamed.err, whole.err) << sheet;
    EXPECT_EQ(streamed.out, whole.out) << sheet;
    EXPECT_EQ(streamed.out, whole_sheet_result(sheet)) << sheet;
  }
}

// Thousands of rows of text without a task end are let go and read again from the file when a
// task end comes after all (the task begins in the first of them), also when the end is an "="
// behind a quote that finds no partner.
TEST_F(Wezcalc, LongTextWithoutTaskIsReadAgainForItsTask) {
  std::string text_rows;
  for (int i = 0; i < 6000; ++i) text_rows += "Text " + std::to_string(i) + " ohne Aufgabe\n";
  const std::string sheets[] = {
      "1+1=\n" + text_rows + "2*3=\n",
      "5=\n" + text_rows + "\"\n" + text_rows + "7= 8=\n",
      text_rows,
  };
  for (const std::string& sheet : sheets) {
    const std::string file = write("sheet.txt", sheet);
    const Outcome streamed = run("--text " + file);
    const Outcome whole = run("--text - <" + file);
    EXPECT_EQ(streamed.status, whole.status);
    EXPECT_EQ(streamed.err, whole.err);
    EXPECT_TRUE(streamed.out == whole.out);
    EXPECT_TRUE(streamed.out == whole_sheet_result(sheet));
  }
}

// Output past the megabyte held in memory goes to a temporary file before anything is written:
// where none can be made, the program says so, writes nothing and ends with status 2. A sheet
// whose output fits in memory needs no temporary file.
TEST_F(Wezcalc, HeldOutputWithoutRoomForItsTemporaryFile) {
  std::string small, large;
  for (int i = 0; i < 100; ++i) small += std::to_string(i) + "*3=\n";
  for (int i = 0; i < 40000; ++i) large += "Zeile " + std::to_string(i) + ": (1+2)*3-4/8 =\n";
  const std::string no_room = "TMPDIR=" + (dir_ / "missing").string();
  const Outcome fits = run("--text " + write("small.txt", small), no_room);
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.out, run("--text " + write("small.txt", small)).out);
  const Outcome refused = run("--text " + write("large.txt", large), no_room);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(
      refused.err,
      "wezcalc: Zwischenspeicher für die Ausgabe nicht möglich (No such file or directory)\n");
  const Outcome computed = run("--text " + write("large.txt", large));
  EXPECT_EQ(computed.status, 0);
  EXPECT_GT(computed.out.size(), std::size_t{1} << 20);
}

// After the first error the pass starts again from the top: the rows are read again from the file,
// over the result text and task numbers the first pass left (read back from its held output,
// past a megabyte from its temporary file). Where the start again stops before the first error,
// the rows behind show the first pass's results; where it gets past it, its own. The whole sheet
// held (a pipe) is the oracle.
TEST_F(Wezcalc, StartAgainShowsWhatTheFirstPassLeft) {
  std::string tasks;
  for (int i = 1; i <= 30000; ++i) tasks += "Zeile " + std::to_string(i) + ": (1+2)*3-4/8 =\n";
  std::string rows_of_tasks;
  for (int i = 0; i < 22; ++i) rows_of_tasks += std::to_string(i) + "*2=\n";
  // The store 1 is set only behind the task that reads it: the start again stops there. The
  // third result is there only for the start again: it computes the task the first pass could not.
  const std::string stops_earlier = "2=\n1/(1╥-7)=\n";
  const std::string goes_further = "2=\n3=\n1/3ε=\n";
  const std::string sheets[] = {
      stops_earlier + "7╨1=\n1/0=\n6=\n",
      stops_earlier + tasks + "7╨1=\n1/0=\n6=\n",
      goes_further + "4=\n1/0=\n5=\n",
      goes_further + tasks + "1/0=\n5=\n",
      // A result of the last row that runs past the sheet's end.
      "1/0=\n" + rows_of_tasks + std::string(76, ' ') + "5*5=\n",
      "1/0=\n" + rows_of_tasks + rows_of_tasks + std::string(76, ' ') + "5*5=\n",
  };
  for (const std::string& sheet : sheets) {
    const std::string file = write("sheet.txt", sheet);
    for (const char* format : {"", "--format=tsv ", "--format=json "}) {
      const Outcome streamed = run(std::string(format) + "--text " + file);
      const Outcome whole = run(std::string(format) + "--text - <" + file);
      EXPECT_EQ(streamed.status, 1) << format << sheet.substr(0, 40);
      EXPECT_EQ(streamed.status, whole.status) << format << sheet.substr(0, 40);
      EXPECT_EQ(streamed.err, whole.err) << format << sheet.substr(0, 40);
      EXPECT_TRUE(streamed.out == whole.out) << format << sheet.substr(0, 40);
      // The engine's walk over the whole sheet takes code page 437.
      if (*format == '\0') {
        EXPECT_TRUE(streamed.out == whole_sheet_result(cp437::from_utf8(sheet)))
            << sheet.substr(0, 40);
      }
    }
  }
}

// The tasks of -e are read again as well: a task the start again does not reach keeps the first
// pass's result.
TEST_F(Wezcalc, StartAgainKeepsTheFirstResultsOfTasksItDoesNotReach) {
  const Outcome o = run("-e 2 -e '1/(1╥-7)' -e '7╨1' -e 1/0 -e 6");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "2\n-0.1428571428571428\n7\n");
  EXPECT_EQ(o.err, "Zeile 4, Spalte 5: FEHLFUNKTION 11: Division durch Null\n");
  const Outcome further = run("-e 2 -e 3 -e 1/3ε -e 1/0");
  EXPECT_EQ(further.out, "2\n3\n0.5\n");
}

// A reader that goes away after a few bytes, while the pass that started again from the top
// writes its output past the megabyte: the program ends by SIGPIPE as any filter does, or, with
// the signal ignored, says that the output failed and ends with status 2.
TEST_F(Wezcalc, PipeThatClosesEarlyEndsTheOutput) {
  std::string sheet = "2=\n3=\n1/3ε=\n";
  for (int i = 1; i <= 40000; ++i) sheet += "Zeile " + std::to_string(i) + ": (1+2)*3-4/8 =\n";
  sheet += "1/0=\n";
  const std::string file = write("sheet.txt", sheet);
  const fs::path status = dir_ / "status.txt", err = dir_ / "err.txt";
  struct Case {
    const char* signal;
    const char* status;
    const char* err;
  };
  for (const Case& c :
       {Case{"", "141\n", ""},
        Case{"trap '' PIPE; ", "2\n", "wezcalc: Ausgabe nicht möglich (Broken pipe)\n"}}) {
    const std::string cmd = std::string(c.signal) + "(" WEZA_BINARY_DIR "/wezcalc --text " + file +
                            " 2>" + err.string() + "; echo $? >" + status.string() +
                            ") | head -c 10 >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(status), c.status) << c.signal;
    EXPECT_EQ(slurp(err).substr(slurp(err).find('\n') + 1), c.err) << c.signal;
  }
}

}  // namespace
}  // namespace weza::test
