// The task search: where the tasks of a calculation text begin and end and what text each is read
// as, on a whole text; and the same task ends found on a text scanned piece by piece, as
// wezcalc's row walk scans its rows, for texts of quotes, "=" and blanks at random.
#include "engine/task_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace weza::engine {
namespace {

struct Found {
  int start;
  int equals;
  std::string text;
  friend bool operator==(const Found&, const Found&) = default;
};

void PrintTo(const Found& f, std::ostream* os) {
  *os << "{" << f.start << ", " << f.equals << ", \"" << f.text << "\"}";
}

// Every task of the text, each search behind the end the one before left.
std::vector<Found> tasks_of(std::string_view text, int previous_end = 0) {
  const TaskSearch search(text);
  std::vector<Found> out;
  while (const auto task = search.next_task(previous_end)) {
    out.push_back({task->start, task->equals, std::string(search.task_text(*task))});
    previous_end = task_end_of(task->equals);
  }
  return out;
}

struct SearchCase {
  const char* name;
  const char* text;
  std::vector<Found> tasks;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class WholeText : public ::testing::TestWithParam<SearchCase> {};

TEST_P(WholeText, TasksTheirStartsAndTexts) {
  EXPECT_EQ(tasks_of(GetParam().text), GetParam().tasks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WholeText,
    ::testing::Values(
        // A task is read up to two cells behind its "=", as far as the text reaches.
        SearchCase{"TwoTasks", "1+1= 2*3=", {{1, 4, "1+1= 2"}, {6, 9, "2*3="}}},
        // The cell behind an "=" ends its task, so a second "=" there is no task.
        SearchCase{"DoubleEquals", "5+3== 7=", {{1, 4, "5+3== "}, {7, 8, "7="}}},
        // The text between tasks, blanks skipped, begins the next task.
        SearchCase{"TextBetween", "1=  Menge 3 2*4 =", {{1, 2, "1=  "}, {5, 17, "Menge 3 2*4 ="}}},
        SearchCase{"OnlyBlanksBefore", "   =", {{4, 4, "="}}},
        SearchCase{"EqualsFirst", "=1=", {{1, 1, "=1="}, {3, 3, "="}}},
        // A pair of quotes and what lies between are blanks; a lone last quote blanks nothing.
        SearchCase{"QuotedEquals", "\"a=b\" 2+2=", {{7, 10, "2+2="}}},
        SearchCase{"LoneQuote", "\"1+1=", {{1, 5, "\"1+1="}}},
        SearchCase{"PairsThenALoneQuote",
                   "\"a=\" 1+1= \"b=\" 2+2= \"3=",
                   {{6, 9, "1+1=  "}, {16, 19, "2+2= \""}, {21, 23, "\"3="}}},
        SearchCase{"QuotesInsideATask", "2*\"(\"3=", {{1, 7, "2*   3="}}},
        SearchCase{"AllQuoted", "\"1=2=\"", {}}, SearchCase{"NoEquals", "Text ohne Aufgabe", {}},
        SearchCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeText, TheSearchGoesOnBehindAnyPreviousEnd) {
  // After an error the pass goes on from the text's second cell.
  EXPECT_EQ(tasks_of("=1+1=", 1), (std::vector<Found>{{2, 5, "1+1="}}));
  // A previous end past the text finds nothing.
  EXPECT_EQ(tasks_of("1=", 5), std::vector<Found>{});
}

// The task ends of the text as the whole-text search finds them, behind previous_end.
std::vector<std::uint64_t> whole_text_ends(const std::string& text, int previous_end = 0) {
  std::vector<std::uint64_t> out;
  for (const Found& f : tasks_of(text, previous_end))
    out.push_back(static_cast<std::uint64_t>(f.equals));
  return out;
}

// Texts whose quotes, "=" and blanks lie close together, in whole rows and not.
std::string random_text(std::mt19937& random) {
  static const std::string kCells = "\"==   1+x";
  std::string text(random() % 400, ' ');
  for (char& c : text) c = kCells[random() % kCells.size()];
  if (random() % 3 == 0) text.resize((text.size() / 80 + 1) * 80, ' ');
  return text;
}

// Scans text in pieces (whole rows where it can, else pieces of any length from 1 on), taking the
// task ends now and then, as the row walk does.
class PieceScan {
 public:
  explicit PieceScan(std::mt19937& random) : random_(random) {}

  void scan(const std::string& text, std::size_t from, std::size_t to) {
    while (from < to) {
      const std::size_t left = to - from;
      const std::size_t piece = random_() % 2 == 0 && left >= 80 ? 80 : 1 + random_() % left;
      scanner.scan(text.data() + from, from + 1, piece);
      from += piece;
      if (random_() % 4 == 0) take();
    }
  }
  void take() {
    ends.insert(ends.end(), scanner.task_ends().begin(), scanner.task_ends().end());
    scanner.take_task_ends();
  }

  TaskEndScanner scanner;
  std::vector<std::uint64_t> ends;

 private:
  std::mt19937& random_;
};

TEST(PieceByPiece, FindsTheTaskEndsOfTheWholeTextSearch) {
  std::mt19937 random(20240917);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = random_text(random);
    PieceScan scan(random);
    scan.scan(text, 0, text.size());
    // Until the text ends, a quote may still be open; whatever is found so far is found there too.
    scan.take();
    const std::vector<std::uint64_t> whole = whole_text_ends(text);
    ASSERT_LE(scan.ends.size(), whole.size()) << text;
    ASSERT_TRUE(std::equal(scan.ends.begin(), scan.ends.end(), whole.begin())) << text;
    scan.scanner.end_of_text();
    scan.take();
    ASSERT_EQ(scan.ends, whole) << '"' << text << '"';
    EXPECT_FALSE(scan.scanner.quote_open());
    EXPECT_FALSE(scan.scanner.holds_quoted_equals());
  }
}

TEST(PieceByPiece, AnOpenQuoteHoldsTheEqualsBehindIt) {
  TaskEndScanner scanner;
  const std::string text = "1= \"2= 3=";
  scanner.scan(text.data(), 1, text.size());
  EXPECT_EQ(scanner.task_ends(), std::vector<std::uint64_t>{2});
  EXPECT_TRUE(scanner.quote_open());
  EXPECT_TRUE(scanner.holds_quoted_equals());
  // Its partner comes: the "=" between were quoted.
  const std::string closing = "\" 4=";
  scanner.scan(closing.data(), text.size() + 1, closing.size());
  EXPECT_FALSE(scanner.quote_open());
  EXPECT_FALSE(scanner.holds_quoted_equals());
  EXPECT_EQ(scanner.task_ends(), (std::vector<std::uint64_t>{2, 13}));
  EXPECT_EQ(scanner.task_ends(), whole_text_ends(text + closing));
}

// The walk lets go of rows that hold nothing but blanks since the previous task, and the search
// goes on behind them.
TEST(PieceByPiece, SearchingBehindLetGoBlankRowsFindsTheSameEnds) {
  std::mt19937 random(20240918);
  for (int round = 0; round < 1000; ++round) {
    const std::string before = random_text(random) + "0= ";
    const std::string blank_rows(80 * (1 + random() % 3), ' ');
    const std::string after = random_text(random);
    const std::string text = before + blank_rows + after;
    PieceScan scan(random);
    scan.scan(text, 0, before.size());
    // The walk lets blank rows go only where no quote is open (the "0=" is then a task end).
    if (scan.scanner.quote_open()) continue;
    scan.scan(text, before.size(), before.size() + blank_rows.size());
    scan.take();
    scan.scanner.search_behind(before.size() + blank_rows.size());
    scan.scan(text, before.size() + blank_rows.size(), text.size());
    scan.scanner.end_of_text();
    scan.take();
    ASSERT_EQ(scan.ends, whole_text_ends(text)) << '"' << text << '"';
  }
}

// After the first error the pass searches again from the text's second cell, over everything
// scanned so far.
TEST(PieceByPiece, StartingOverFindsTheEndsBehindTheNewPreviousEnd) {
  std::mt19937 random(20240919);
  for (int round = 0; round < 1000; ++round) {
    const std::string text = random_text(random);
    PieceScan scan(random);
    scan.scan(text, 0, text.size() / 2);
    scan.scanner.start_over(1);
    scan.ends.clear();
    scan.scan(text, 0, text.size());
    scan.scanner.end_of_text();
    scan.take();
    ASSERT_EQ(scan.ends, whole_text_ends(text, 1)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace weza::engine
