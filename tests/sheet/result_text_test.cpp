// The result text: the display text as a pass found it with the pass's results, whatever the
// sheet does afterwards, and no copy of the display text while the two are alike.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {
namespace {

// What the result text was before it lay on the display text: a copy taken at the pass's start.
struct CopiedResult {
  Text text;
  void begin(const Text& display) { text = display; }
  void write(int equals_position, std::string_view result) {
    sheet::write_result(text, equals_position, result);
  }
};

struct Change {
  const char* name;
  std::function<void(sheet::SheetTexts&)> made;
};

const std::vector<Change>& changes() {
  static const std::vector<Change> all = {
      {"a cell typed over", [](sheet::SheetTexts& s) { s.overwrite(85, "x", "x"); }},
      {"the display text alone", [](sheet::SheetTexts& s) { s.overwrite_display(81, "abc"); }},
      {"the same cells again", [](sheet::SheetTexts& s) { s.overwrite(81, "2+3=", "2+3="); }},
      {"a row deleted", [](sheet::SheetTexts& s) { s.replace(81, 80, {}, {}); }},
      {"a row inserted", [](sheet::SheetTexts& s) { s.replace(81, 0, blanks(80), blanks(80)); }},
      {"blank cells added", [](sheet::SheetTexts& s) { s.append_blanks(160); }},
      {"blank cells dropped at the end",
       [](sheet::SheetTexts& s) { s.replace(s.size() - 79, 80, {}, {}); }},
      {"pasted past the end", [](sheet::SheetTexts& s) { s.paste(s.size() + 50, "7*7=", "7*7="); }},
      {"typed text", [](sheet::SheetTexts& s) { s.type(161, "1+1="); }},
      {"a load", [](sheet::SheetTexts& s) { s.assign(blanks(400), "geladen" + blanks(393)); }},
  };
  return all;
}

TEST(ResultText, StaysTheSheetThePassFoundWhateverChangesAfterIt) {
  for (const Change& change : changes()) {
    sheet::SheetTexts sheet;
    sheet.type(81, "2+3=");
    sheet.type(1999, "4=");  // a task whose result reaches past the sheet's end
    CopiedResult copied;
    sheet.begin_results();
    copied.begin(sheet.display());
    for (auto [at, result] : {std::pair{84, "5"}, std::pair{2000, "4"}}) {
      sheet.write_result(at, result);
      copied.write(at, result);
    }
    change.made(sheet);
    EXPECT_EQ(sheet.result(), copied.text) << change.name;
    change.made(sheet);  // and once more, with the result text held apart
    EXPECT_EQ(sheet.result(), copied.text) << change.name;
    // A pass after the change starts on the changed sheet.
    sheet.begin_results();
    EXPECT_EQ(sheet.result(), sheet.display()) << change.name;
  }
}

// Passes, results and every kind of change in a random order, against the copy.
TEST(ResultText, RandomPassesAndChangesGiveTheCopiedText) {
  std::mt19937 random(29);
  for (int run = 0; run < 50; ++run) {
    sheet::SheetTexts sheet;
    CopiedResult copied;
    copied.text = sheet.result();
    for (int step = 0; step < 60; ++step) {
      const unsigned pick = random() % 4;
      if (pick == 0) {
        sheet.begin_results();
        copied.begin(sheet.display());
      } else if (pick == 1) {
        const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(sheet.size()));
        const std::string result = std::to_string(random() % 100000000);
        sheet.write_result(at, result);
        copied.write(at, result);
      } else {
        changes()[random() % changes().size()].made(sheet);
      }
      ASSERT_EQ(sheet.result(), copied.text) << "run " << run << ", step " << step;
    }
  }
}

// A computed big sheet holds its results, not a third text; the first change after the pass
// takes the copy, and the next pass gives it back.
TEST(ResultText, HoldsOnlyTheResultsUntilTheSheetChanges) {
  constexpr int kRows = 40000;
  sheet::SheetTexts sheet;
  Text rows = blanks(kRows * 80);
  for (int row = 0; row < kRows; ++row) rows.replace(static_cast<std::size_t>(row) * 80, 4, "1+1=");
  sheet.assign(rows, rows);
  const auto display_bytes = sheet.display().size();
  sheet.begin_results();
  for (int row = 0; row < kRows; ++row) sheet.write_result(row * 80 + 4, "2");
  EXPECT_LT(sheet.result_bytes_held(), display_bytes / 4);
  const Text before_change = sheet.result();
  sheet.overwrite(1, "x", "x");
  EXPECT_GE(sheet.result_bytes_held(), display_bytes);
  EXPECT_EQ(sheet.result(), before_change);
  sheet.begin_results();
  EXPECT_LT(sheet.result_bytes_held(), display_bytes / 4);
}

}  // namespace
}  // namespace weza::test
