// wezcalc for scripts: the three output formats, numbers that read back as the engine's values,
// the command line as getopt_long reads it, the help in the locale's language, and the failures
// that end the program with status 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sheet/sheet_format.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

// Negative and exponent results, a text row that becomes part of the next task, an error whose
// first box starts the pass again from the top and whose second ends it.
constexpr const char* kSheet = "Posten\n2*4=\n-5*3=\n10^30=\n-1/3=\n1/0=\n7=\n";

// Status 1 comes with the division by zero in row 6: the sheet is still printed, with the results
// reached before the pass ended. Inputs without a message give status 0 in the tests below.
TEST_F(Wezcalc, SheetFormatIsTheDefault) {
  const auto f = write("a.txt", kSheet);
  const Outcome o = run("--format=sheet --text " + f);
  EXPECT_EQ(o.status, 1);
  // One blank follows "=", then the place of the sign: a blank for 8, the drawn mark ─ for -15.
  // The exponent is written with D and a fraction has no zero before its point. Row 7 keeps its
  // bare "7=" because the second box in row 6 ended the pass before it.
  EXPECT_EQ(o.out,
            "Posten\n2*4=  8\n-5*3= ─15\n10^30=  1D+30\n-1/3= ─.3333333333333333\n1/0=\n7=\n");
  // Without --format the output must match byte for byte, so a change to the default shows here
  // even if both forms still look right.
  EXPECT_EQ(run("--text " + f).out, o.out);
}

TEST_F(Wezcalc, TsvGivesRowColumnTaskAndPlainNumber) {
  const auto f = write("a.txt", kSheet);
  const Outcome o = run("--format=tsv --text " + f);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "2\t4\tPosten 2*4\t8\n3\t5\t-5*3\t-15\n4\t6\t10^30\t1e+30\n"
            "5\t5\t-1/3\t-0.3333333333333333\n"
            "6\t4\t1/0\t\tFEHLFUNKTION 11: Division durch Null\n"
            "7\t2\t7\t\tnicht gerechnet\n");
  // The handler's second box repeats the first for the screen: reported once.
  EXPECT_EQ(o.err, "Zeile 6, Spalte 4: FEHLFUNKTION 11: Division durch Null\n");
}

// Rows dense with tasks, each with a task end in its last two columns, so that the walk cannot
// end a stretch of tasks before them: every task gets its record however many they are.
TEST_F(Wezcalc, TsvRecordsEveryTaskOfRowsDenseWithTasks) {
  std::string row;
  for (int i = 0; i < 25; ++i) row += "1= ";
  row += "  1= ";  // the last "=" in column 79: its task reaches into the next row
  std::string text;
  for (int r = 0; r < 5; ++r) text += row + "\n";
  text += "2=\n";
  const auto f = write("dense.txt", text);
  const Outcome streamed = run("--format=tsv --text " + f);
  const Outcome whole = run("--format=tsv --text - <" + f);
  EXPECT_EQ(streamed.status, 0);
  EXPECT_EQ(streamed.err, "");
  EXPECT_EQ(streamed.out, whole.out);
  std::istringstream lines(streamed.out);
  std::vector<std::string> records;
  for (std::string l; std::getline(lines, l);) records.push_back(l);
  ASSERT_EQ(records.size(), 5u * 26 + 1);
  EXPECT_EQ(records[0], "1\t2\t1\t1");
  EXPECT_EQ(records[25], "1\t79\t1\t1");
  EXPECT_EQ(records[26], "2\t2\t1\t1");
  EXPECT_EQ(records[130], "6\t2\t2\t2");
}

TEST_F(Wezcalc, JsonGivesOneObjectPerTaskAndTheMessages) {
  const auto f = write("a.txt", "2*4=\n(1+2=\n");
  const Outcome o = run("--format json --text " + f);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "{\"tasks\": [\n"
            "  {\"row\": 1, \"column\": 4, \"task\": \"2*4\", \"result\": 8, \"status\": "
            "\"computed\"},\n"
            "  {\"row\": 2, \"column\": 5, \"task\": \"(1+2\", \"result\": null, \"status\": "
            "\"error\", \"error\": null, \"text\": \"INFO  KLAMMER: Bitte Klammersatz ändern !! | "
            "Es sind  1  (   und  0   )   Klammern !\"}\n"
            " ],\n"
            " \"messages\": [\n"
            "  {\"row\": 2, \"text\": \"INFO  KLAMMER: Bitte Klammersatz ändern !! | Es sind  1  "
            "(   und  0   )   Klammern !\"}\n"
            " ]}\n");
}

TEST_F(Wezcalc, JsonWithoutTasksIsStillADocument) {
  const auto f = write("a.txt", "nur \"Text\"\n");
  EXPECT_EQ(run("--format=json --text " + f).out,
            "{\"tasks\": [],\n \"messages\": [\n  {\"row\": null, \"text\": \"INFO   "
            "GLEICHHEITSZEICHEN: Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 + 3 "
            "- 4 =\"}\n ]}\n");
}

TEST_F(Wezcalc, JsonAndTsvEscapeTheTaskText) {
  const auto f = write("a.txt", "\"a\\b\" 2+2=\n");
  // The backslash is doubled in both formats, while the quotes are escaped in JSON alone. The
  // column counts the cells of the sheet, not of the escaped text: "=" stands in cell 10.
  EXPECT_EQ(run("--format=tsv --text " + f).out, "1\t10\t\"a\\\\b\" 2+2\t4\n");
  EXPECT_NE(run("--format=json --text " + f).out.find("\"task\": \"\\\"a\\\\b\\\" 2+2\""),
            std::string::npos);
}

// The tsv and json numbers, read with strtod, are the values the engine computes for the tasks:
// equal to the engine's own number text read back, and within its precision of the value.

constexpr const char* kReadBackTasks[] = {"2*4",
                                          "-5*3",
                                          "10^30",
                                          "-1/3",
                                          "1/7*1D-20",
                                          "2^0.5",
                                          "-123456789*1000",
                                          ".5-1",
                                          "99999999*99999999"};

// Turns the engine's number text into a form strtod reads: blanks go and the exponent letter
// becomes e, so " 1D+30" gives "1e+30". With the D left in, strtod would stop there and read 1. A
// minus passes through unchanged.
std::string plain(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out.push_back(c == 'D' || c == 'E' ? 'e' : c);
  }
  return out;
}

// Compares the numbers by position with kReadBackTasks, each task computed again by an engine of
// precision T. The tolerance is relative to the value. A failed ASSERT leaves this function only;
// the calling test goes on.
template <class T>
void expect_numbers_read_back(const std::vector<std::string>& numbers, double tolerance) {
  // The count must match first, since the loop uses the same index for kReadBackTasks.
  ASSERT_EQ(numbers.size(), std::size(kReadBackTasks));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A new engine for each task, so that no state is carried from one task to the next.
    weza::engine::Engine<T> engine;
    engine.reset_for_new_sheet();
    SilentHost host;
    T value = 0;
    weza::Text final_task;
    ASSERT_TRUE(
        engine.resolve(std::string(kReadBackTasks[i]) + "=  ", {}, host, value, final_task));
    char* end = nullptr;
    const double read = std::strtod(numbers[i].c_str(), &end);
    // strtod leaves end at the first character it could not use, so a terminator there means
    // nothing was left over, such as a unit or a D exponent.
    EXPECT_EQ(*end, '\0') << numbers[i];
    // Exact equality holds because both texts must carry the same digits: "-.3333333333333333" and
    // "-0.3333333333333333" read as the same double. For float, too, both sides are read as
    // double, so a digit more or less would show.
    EXPECT_EQ(read, std::strtod(plain(engine.number_text(value)).c_str(), nullptr))
        << kReadBackTasks[i];
    // The margin scales with the value, because the tasks run from about 1.4e-21 to 1e30 and one
    // fixed margin could not suit both ends.
    EXPECT_NEAR(read, static_cast<double>(value), tolerance * std::abs(static_cast<double>(value)))
        << kReadBackTasks[i];
  }
}

// Takes the last field of each line, where the tsv record holds its number. Tabs earlier in the
// line do no harm, as the search runs from the right.
std::vector<std::string> tsv_numbers(const std::string& out) {
  std::vector<std::string> numbers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    numbers.push_back(line.substr(line.rfind('\t') + 1));
  return numbers;
}

std::vector<std::string> json_numbers(const std::string& out) {
  std::vector<std::string> numbers;
  const std::string key = "\"result\": ";
  for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
    const auto from = at + key.size();
    numbers.push_back(out.substr(from, out.find(',', from) - from));
  }
  return numbers;
}

// One task to a row and no text rows, so nothing is joined to a task and the records come in the
// order of kReadBackTasks.
std::string read_back_sheet() {
  std::string text;
  for (const char* t : kReadBackTasks) text += std::string(t) + "=\n";
  return text;
}

TEST_F(Wezcalc, TsvNumbersReadBackAsTheEngineValues) {
  const auto f = write("a.txt", read_back_sheet());
  // The tolerances follow the two precisions: a double carries about 16 significant decimal
  // digits, a float about 7.
  expect_numbers_read_back<double>(tsv_numbers(run("--format=tsv --text " + f).out), 1e-15);
  expect_numbers_read_back<float>(tsv_numbers(run("--single --format=tsv --text " + f).out), 1e-6);
}

TEST_F(Wezcalc, JsonNumbersReadBackAsTheEngineValues) {
  const auto f = write("a.txt", read_back_sheet());
  expect_numbers_read_back<double>(json_numbers(run("--format=json --text " + f).out), 1e-15);
  expect_numbers_read_back<float>(json_numbers(run("--single --format=json --text " + f).out),
                                  1e-6);
}

// The allowed characters shut out the blank, the unit, the exponent letter D and the drawn minus
// ─, whose UTF-8 bytes are not in the set. Tasks such as "-1/3" and ".5-1" give negative
// fractions, which need the zero after the sign: -0.5, not -.5.
TEST_F(Wezcalc, PlainNumbersHaveNoBlankNoMarkAndALeadingZero) {
  const auto f = write("a.txt", read_back_sheet());
  for (const std::string& n : tsv_numbers(run("--format=tsv --text " + f).out)) {
    EXPECT_EQ(n.find_first_not_of("0123456789.-+e"), std::string::npos) << n;
    EXPECT_NE(n.front(), '.') << n;
    EXPECT_EQ(n.find("-."), std::string::npos) << n;
  }
}

TEST_F(Wezcalc, UnitWithEqualsOrBlankIsTheSameOption) {
  const auto f = write("a.txt", "2*3=\n");
  const Outcome joined = run("--unit=EUR --text " + f);
  EXPECT_EQ(joined.status, 0);
  EXPECT_EQ(joined.out, "2*3=  6 EUR\n");
  EXPECT_EQ(run("--unit EUR --text " + f).out, joined.out);
}

TEST_F(Wezcalc, DoubleDashEndsTheOptions) {
  write("-a.txt", "1+1=\n");
  // The name as given, from the fixture directory.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const Outcome o = run("--text -- -a.txt");
  const Outcome without = run("--text -a.txt");
  const Outcome after_the_file = run("-a.txt --text");
  std::filesystem::current_path(here);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "1+1=  2\n");
  EXPECT_EQ(without.status, 2);
  // The style of weza's messages: the program, the message, then where to read more.
  EXPECT_EQ(without.err, "wezcalc: unbekannte Option „-a“\nMehr dazu: wezcalc --help\n");
  EXPECT_EQ(after_the_file.status, 2);
}

// GNU getopt_long goes on looking for options after the first operand, so a script may append them
// to the file name.
TEST_F(Wezcalc, OptionsMayFollowTheFile) {
  const auto f = write("a.txt", "2*3=\n");
  const Outcome o = run(f + " --text --unit=DM");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "2*3=  6 DM\n");
}

TEST_F(Wezcalc, InputsPastTheirLimitsStopWithAMessage) {
  // A sheet file larger than the program loads.
  const auto sheet = write("big.wez", "A" + std::string(9u << 20, ' ') + "\r\nA\r\n 0 \r\n");
  // The file has the layout of a sheet, two items and a counter, so its 9 MiB are the reason for
  // the refusal and not its form.
  Outcome o = run(sheet);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("größer als 8 MiB"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
  // A line of a megabyte without a line end is refused after its first columns.
  const auto line = write("line.txt", std::string(1u << 20, 'x'));
  o = run("--text " + line);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Zeile 1 ist länger als 80 Spalten"), std::string::npos) << o.err;
}

TEST_F(Wezcalc, VersionNamesTheProgram) {
  for (const char* option : {"--version", "-V"}) {
    const Outcome o = run(option);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("wezcalc ", 0), 0u) << o.out;
    EXPECT_NE(o.out.find_first_of("0123456789"), std::string::npos) << o.out;
    // The GNU form: copyright, licence, no warranty, each on a line of its own.
    EXPECT_NE(o.out.find("\nCopyright (C) "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nLicense MIT"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nThere is NO WARRANTY"), std::string::npos) << o.out;
  }
}

struct HelpCase {
  const char* name;
  const char* environment;
  const char* first_line;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the fixture's run and write with GetParam, so each locale case gets a directory and a
// child process of its own.
class WezcalcHelp : public Wezcalc, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(WezcalcHelp, InTheLanguageOfTheLocale) {
  const Outcome o = run("--help", GetParam().environment);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), GetParam().first_line);
  for (const char* opt : {"--single", "--round", "--unit", "--set", "--text", "--format",
                          "--strict", "--task", "--help", "--version", "--"}) {
    EXPECT_NE(o.out.find(opt), std::string::npos) << opt;
  }
  // The German text in its own spelling, with the program's file names.
  for (const char* wrong : {"fuer", "Rueck", ".rb"}) {
    EXPECT_EQ(o.out.find(wrong), std::string::npos) << wrong;
  }
  EXPECT_NE(o.out.find(".wez"), std::string::npos);
  // It fits a terminal of 80 columns without touching the last one; characters are counted, not
  // the bytes of their UTF-8 form.
  std::size_t from = 0;
  while (from < o.out.size()) {
    std::size_t end = o.out.find('\n', from);
    if (end == std::string::npos) end = o.out.size();
    int characters = 0;
    for (std::size_t k = from; k < end; ++k) {
      if ((static_cast<unsigned char>(o.out[k]) & 0xC0) != 0x80) ++characters;
    }
    EXPECT_LE(characters, 79) << o.out.substr(from, end - from);
    from = end + 1;
  }
}

// The order of precedence is LC_ALL, LC_MESSAGES, LANG, and an empty variable counts as unset.
// Each case sets or empties the variables that outrank the deciding one, so the settings of
// whoever runs the tests cannot change the outcome. de_AT shows that the language counts, not the
// country.
INSTANTIATE_TEST_SUITE_P(
    Locales, WezcalcHelp,
    ::testing::Values(HelpCase{"Unset",
                               "LC_ALL= LC_MESSAGES= LANG=", "Usage: wezcalc [OPTION]... FILE"},
                      HelpCase{"English", "LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8",
                               "Usage: wezcalc [OPTION]... FILE"},
                      HelpCase{"German", "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8",
                               "Aufruf: wezcalc [OPTION]... DATEI"},
                      HelpCase{"MessagesBeforeLang", "LC_ALL= LC_MESSAGES=de_AT.UTF-8 LANG=C",
                               "Aufruf: wezcalc [OPTION]... DATEI"},
                      HelpCase{"AllBeforeMessages", "LC_ALL=C LC_MESSAGES=de_DE.UTF-8",
                               "Usage: wezcalc [OPTION]... FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wezcalc, ACommaWarnsOnceWithItsRow) {
  const auto f = write("a.txt", "1+1=\n2,5+1=\n3,5+1=\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 0);
  // The comparison is exact, so a second notice for row 3 would fail. The notice leaves the status
  // at 0, unlike the engine's message boxes.
  EXPECT_EQ(o.err, "Zeile 2: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n");
}

// The comma notice names the first row whose display shows a comma its calculation text lacks,
// whichever way the row came: among rows typed as they are, behind a letter of its own, under a
// result written from the row above, as a task record, from a pipe.
struct CommaCase {
  const char* name;
  // A std::string, since two cases build their padding at run time.
  std::string text;
  const char* args;  // FILE stands for the text's file
  int row;           // 0: no notice
};

void PrintTo(const CommaCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcComma : public Wezcalc, public ::testing::WithParamInterface<CommaCase> {};

TEST_P(WezcalcComma, NamesTheFirstRowWithAComma) {
  const CommaCase& c = GetParam();
  std::string args = c.args;
  // Each case must contain FILE: without it find gives npos and replace throws. Replacing the word
  // also works behind "<", where the shell opens the file.
  args.replace(args.find("FILE"), 4, write("a.txt", c.text));
  const Outcome o = run(args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, c.row == 0 ? std::string()
                              : "Zeile " + std::to_string(c.row) +
                                    ": Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n");
}

// In the last-column case 4 characters and 75 blanks put the comma in cell 80. In the case under a
// result, "1+1=" ends in column 78, so after two blanks the digit falls into the first cell of row
// 2, a row that must still be checked for its comma. A ┘ in the input is no comma, and a percent
// sign, held differently in the two texts, is none either.
INSTANTIATE_TEST_SUITE_P(
    Cases, WezcalcComma,
    ::testing::Values(
        CommaCase{"AfterPlainRows", "1+1=\n2+2=\n3,5+1=\n4,5+1=\n", "--text FILE", 3},
        CommaCase{"AfterPlainRowsFromAPipe", "1+1=\n2+2=\n3,5+1=\n", "--text - <FILE", 3},
        CommaCase{"AfterPlainRowsAsTaskRecords", "1+1=\n2+2=\n3,5+1=\n", "--format tsv --text FILE",
                  3},
        CommaCase{"BehindALetterOfItsOwn", "1+1=\nGröße 1,5=\n", "--text FILE", 2},
        CommaCase{"InTheLastColumn", "1+1=" + std::string(75, ' ') + ",\n", "--text FILE", 1},
        CommaCase{"UnderAResultOfTheRowAbove", std::string(74, ' ') + "1+1=\n7     2,5=\n",
                  "--text FILE", 2},
        CommaCase{"CommaMarkIsNone", "1┘5=\n2,5=\n", "--text FILE", 2},
        CommaCase{"OnlyCommaMarksAndPercent", "1┘5=\n50%=\n", "--text FILE", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each way of failing ends with status 2 and a message that says what went wrong.
struct FailureCase {
  const char* name;
  const char* args;    // FILE stands for the fixture file
  const char* bytes;   // the fixture file's content
  const char* output;  // redirection of standard output, empty for a file
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcFailure : public Wezcalc, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WezcalcFailure, EndsWithStatusTwoAndAMessage) {
  const FailureCase& c = GetParam();
  const std::string file = write("input", c.bytes);
  std::string args = c.args;
  // Some cases name a device or no file at all, so the word may be missing. Just its first
  // occurrence is replaced: "FILE FILE2" becomes the fixture path and a second name that need not
  // exist.
  if (const auto at = args.find("FILE"); at != std::string::npos) args.replace(at, 4, file);
  const Outcome o = run(args, "", c.output);
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WezcalcFailure,
    ::testing::Values(
        FailureCase{"FullDisk", "--text FILE", "1+1=\n", ">/dev/full", "Ausgabe nicht möglich"},
        FailureCase{"ClosedOutput", "--text FILE", "1+1=\n", ">&-", "Ausgabe nicht möglich"},
        FailureCase{"HelpToFullDisk", "--help", "", ">/dev/full", "Ausgabe nicht möglich"},
        FailureCase{"NotASheetFile", "FILE", "root:x:0:0:root:/root:/bin/sh\nb\nc\n", "",
                    "keine Blattdatei (ein Text wird mit --text gerechnet)"},
        // The same test as the program's loading: a sheet cut short, an empty file, notes.
        FailureCase{"SheetFileCutShort", "FILE", "Aabc\r\nAabc\r\n\x1A", "",
                    "Blattdatei beschädigt: Zeile 3 fehlt"},
        FailureCase{"EmptyFile", "FILE", "", "",
                    "keine Blattdatei (ein Text wird mit --text gerechnet)"},
        FailureCase{"Markdown", "FILE", "# Notizen\n\nSumme = 12\n", "",
                    "keine Blattdatei (ein Text wird mit --text gerechnet)"},
        FailureCase{"TruncatedSheet", "FILE", "A1+1=\r\nA1+1=\r\n 0 \r\n", "",
                    "Blattdatei beschädigt: Dateiende fehlt"},
        FailureCase{"SheetWithUnequalTexts", "FILE", "A1+1=  \r\nA1+1=\r\n 0 \r\n\x1A", "",
                    "Blattdatei beschädigt: Texte verschieden lang"},
        FailureCase{"ZerosAsText", "--text /dev/zero", "", "", "Zeile 1: Steuerzeichen"},
        FailureCase{"ZerosAsSheet", "/dev/zero", "", "", "größer als 8 MiB"},
        FailureCase{"NotUtf8", "--text FILE", "1=\n\xff=\n", "", "Zeile 2: kein gültiges UTF-8"},
        FailureCase{"ReadError", "--text /proc/self/mem", "", "", "Lesefehler"},
        FailureCase{"UnknownLongOption", "--foo FILE", "", "", "unbekannte Option „--foo“"},
        FailureCase{"UnknownShortOption", "-q FILE", "", "", "unbekannte Option „-q“"},
        FailureCase{"UnknownFormat", "--format=xml FILE", "", "", "„xml“"},
        FailureCase{"MissingValue", "FILE --unit", "", "", "„--unit“ braucht einen Wert"},
        FailureCase{"ValueForAFlag", "--round=2 FILE", "", "", "„--round“ nimmt keinen Wert"},
        FailureCase{"TwoFiles", "FILE FILE2", "", "", "nur eine DATEI"}),
    [](const auto& info) { return std::string(info.param.name); });

// Out of memory is error 7 in the usual message form and status 2, and no result sheet of part
// of the input. The sanitizers reserve more address space than the limit allows, so they skip.
TEST_F(Wezcalc, ExhaustedMemoryIsErrorSevenAndNoOutput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address space limit and the sanitizers' reservations do not mix";
#else
  std::string rows;
  // No row but the last has a "=", so all of them form one task. 300001 rows of 80 cells make
  // about 24 million cells for each text of the sheet, against a limit of 100000 KiB.
  for (int i = 0; i < 300000; ++i) rows += "1+\n";
  const std::string file = write("task.txt", rows + "1=\n");
  // Once by name and once through standard input, as the two may fail at different points of
  // reading.
  for (const std::string& input : {file, "- <" + file}) {
    const std::filesystem::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    // ulimit is built into the shell and binds that shell and its children, so the test process
    // keeps its own memory. The command stands in single quotes for bash -c, so no path in it may
    // contain one.
    const std::string cmd = "ulimit -v 100000; " WEZA_BINARY_DIR "/wezcalc --text " + input + " >" +
                            out.string() + " 2>" + err.string();
    const int raw = std::system(("bash -c '" + cmd + "'").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << input;
    EXPECT_EQ(slurp(err), "FEHLFUNKTION: Ihr Speicher ist voll !!!\n") << input;
    // Nothing may reach standard output before the whole sheet is computed, or a script could take
    // a part for the result.
    EXPECT_EQ(slurp(out), "") << input;
  }
#endif
}

}  // namespace
}  // namespace weza::test
