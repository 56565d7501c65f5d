// The sheet file bytes: writing, the item reader and the plain-load conversion.
#include <gtest/gtest.h>

#include <string>

#include "core/fault.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {
namespace {

using namespace weza::sheet;

TEST(SheetFormat, BlankSheetIs4012Bytes) {
  const std::string bytes =
      sheet::encode_sheet(blanks(sheet::kNewSheetCells), blanks(sheet::kNewSheetCells), 0);
  ASSERT_EQ(bytes.size(), 4012u);
  EXPECT_EQ(bytes.substr(0, 1), "A");
  EXPECT_EQ(bytes.substr(2001, 3), "\r\nA");
  EXPECT_EQ(bytes.substr(4006), " 0 \r\n\x1A");
}

TEST(SheetFormat, CounterLine) {
  EXPECT_EQ(sheet::encode_sheet("", "", 12).substr(6), " 12 \r\n\x1A");
  EXPECT_EQ(sheet::encode_sheet("", "", -3).substr(6), "-3 \r\n\x1A");
}

TEST(SheetFormat, CommaHeldAs0xD9AndBack) {
  Text display = "12,5" + blanks(1996);
  Text calc = "12 5" + blanks(1996);
  const std::string bytes = sheet::encode_sheet(calc, display, 0);
  EXPECT_EQ(bytes.substr(2003, 5),
            "A12\xD9"
            "5");
  const sheet::SheetItems items = sheet::decode_sheet_items(bytes);
  EXPECT_EQ(items.item1, "A12 5");
  EXPECT_EQ(items.item2,
            "A12\xD9"
            "5");
  const sheet::SheetPair texts = sheet::plain_load_texts(items);
  EXPECT_EQ(texts.display, display);
  EXPECT_EQ(texts.calc, calc);
}

// A load reads the items where they lie in the file's bytes and copies each text once, into
// the texts the sheet takes.
TEST(SheetFormat, ALoadReadsTheItemsInPlace) {
  const Text calc = "12 5" + blanks(1996), display = "12,5" + blanks(1996);
  const std::string bytes = sheet::encode_sheet(calc, display, 3);
  const sheet::SheetItemViews items = sheet::load_sheet_item_views(bytes);
  EXPECT_EQ(items.item1.data(), bytes.data());
  EXPECT_EQ(items.item1, "A12 5");
  EXPECT_EQ(items.item2.data(), bytes.data() + calc.size() + 3);
  EXPECT_EQ(items.item2,
            "A12\xD9"
            "5");
  EXPECT_EQ(items.scroll_counter, 3);
  const sheet::SheetPair texts = sheet::plain_load_texts(items);
  EXPECT_EQ(texts.calc, calc);
  EXPECT_EQ(texts.display, display);
  EXPECT_EQ(texts.calc.capacity(), texts.calc.size());  // room for the whole text at once
}

// Taking the file's bytes gives the texts of the copying load, with the calculation text made
// in the bytes' own room: ragged texts (the display text longer, or the calculation text), a
// comma, a sheet shorter than a new one (too short to hold the padded text: copied), and a big
// sheet.
TEST(SheetFormat, ALoadThatTakesTheBytesGivesTheTextsOfTheCopyingLoad) {
  struct Case {
    const char* name;
    Text calc, display;
    bool in_place;  // the file's bytes have room for the texts' common length
  };
  Text long_display = blanks(2400), long_calc = blanks(2400);
  long_display.replace(2250, 4, "Text");
  long_calc.replace(2330, 2, "1=");
  const Text big = [] {
    Text t;
    for (int row = 0; row < 40000; ++row) t += "Posten " + std::to_string(row) + ": 1+1 =";
    return t;
  }();
  // Over a megabyte, copied out in more than one step, the display text unlike the calculation
  // text in every row.
  const auto rows_over_a_megabyte = [](const char* number) {
    Text t;
    for (int row = 0; row < 80000; ++row) t += "Nr " + std::to_string(row) + ": " + number + "*2 =";
    return t;
  };
  const Case cases[] = {
      {"comma", "12 5" + blanks(1996), "12,5" + blanks(1996), true},
      {"display_longer", blanks(2400), long_display, true},
      {"calc_longer", long_calc, blanks(2400), true},
      {"short", "1=", "1=", false},
      {"big", big, big, true},
      {"over_a_megabyte", rows_over_a_megabyte("1 5"), rows_over_a_megabyte("1,5"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = sheet::encode_sheet(c.calc, c.display, 7);
    const sheet::SheetPair copied = sheet::plain_load_texts(sheet::load_sheet_item_views(bytes));
    const sheet::SheetItemViews items = sheet::load_sheet_item_views(bytes);
    const char* room = bytes.data();
    const sheet::SheetPair taken = sheet::plain_load_texts(std::move(bytes), items);
    EXPECT_EQ(taken.calc, copied.calc);
    EXPECT_EQ(taken.display, copied.display);
    EXPECT_EQ(taken.calc.data() == room, c.in_place);  // no copy of the calculation text
  }
}

TEST(SheetFormat, LeadingBlanksAndQuoteSurviveThroughTheLetter) {
  Text display = "  \"a,b\" 1=" + blanks(1990);
  Text calc = "  \"a b\" 1=" + blanks(1990);
  const sheet::SheetPair texts =
      sheet::plain_load_texts(sheet::decode_sheet_items(sheet::encode_sheet(calc, display, 4)));
  EXPECT_EQ(texts.display, display);
  EXPECT_EQ(texts.calc, calc);
  EXPECT_EQ(sheet::decode_sheet_items(sheet::encode_sheet(calc, display, 4)).scroll_counter, 4);
}

TEST(SheetFormat, ItemReaderRules) {
  // Leading blanks skipped, a leading quote runs to the next quote, a comma or line end ends an
  // item, trailing blanks are dropped, LF and the end mark end a line too.
  const sheet::SheetItems a = sheet::decode_sheet_items("   \"x, y\" rest,two  \n 7 \x1A");
  EXPECT_EQ(a.item1, "x, y");
  EXPECT_EQ(a.item2, "two");
  EXPECT_EQ(a.scroll_counter, 7);
  const sheet::SheetItems b = sheet::decode_sheet_items("one,two,-12");
  EXPECT_EQ(b.item1, "one");
  EXPECT_EQ(b.scroll_counter, -12);
}

TEST(SheetFormat, FewerThanThreeItemsIsInputPastEnd) {
  for (const char* bytes : {"", "A1\r\n", "A1\r\nA2\r\n\x1A", "A1\r\nA2\r\n   "}) {
    try {
      sheet::decode_sheet_items(bytes);
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const Fault& f) {
      EXPECT_EQ(f.number, 62);
    }
  }
}

// The one test of a sheet file: what the writer makes passes, with either line end and any
// counter; a text, a file cut short or one without the letters does not.
TEST(SheetFormat, SheetFileItemsTellASheetFileFromOtherFiles) {
  const struct {
    const char* name;
    std::string bytes;
    bool sheet;
  } cases[] = {
      {"Written", sheet::encode_sheet("1+1=", "1+1=", 0), true},
      {"WrittenNegativeCounter", sheet::encode_sheet("", "a,b", -40), true},
      {"WrittenBlank", sheet::encode_sheet(blanks(2000), blanks(2000), 3), true},
      {"LineFeedsOnly", "Ax\nAy\n 0 \n", true},
      {"NoEndMark", "Ax\r\nAy\r\n 12 \r\n", true},
      {"PlusCounter", "Ax\r\nAy\r\n+5\r\n", true},
      {"Empty", "", false},
      {"Markdown", "# Notizen\n\nSumme = 12\n- eins, zwei\n", false},
      {"MarkdownWithLetters", "Am Montag\nAbends\nDrei Dinge\n", false},
      {"TwoItems", "Aabc\r\nAabc\r\n\x1A", false},
      {"NoLetters", "abc\r\ndef\r\n 0 \r\n", false},
      {"SecondWithoutLetter", "Aabc\r\ndef\r\n 0 \r\n", false},
      {"CounterAWord", "Aabc\r\nAdef\r\nzwei\r\n", false},
      {"CounterASignAlone", "Aabc\r\nAdef\r\n-\r\n", false},
      {"CounterMissing", "Aabc\r\nAdef\r\n\r\n\x1A", false},
      {"Csv", "A1,A2,3\n", false},
      {"Binary", std::string("\0\x01A\xFF\r\n\x1A\x90", 8), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sheet::sheet_file_items(c.bytes).has_value(), c.sheet) << c.name;
  }
  const auto items = sheet::sheet_file_items(sheet::encode_sheet("1+1=", "a,b", -40));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->item1, "A1+1=");
  EXPECT_EQ(items->item2,
            "Aa\xD9"
            "b");
  EXPECT_EQ(items->scroll_counter, -40);
}

TEST(SheetFormat, LongSheetsGetOneCommonLength) {
  // 30 rows; the display text ends later than the calculation text once trailing blanks go.
  Text calc = blanks(2400), display = blanks(2400);
  calc.replace(2100, 2, "1=");
  display.replace(2100, 2, "1=");
  display.replace(2250, 4, "Text");
  const sheet::SheetPair texts =
      sheet::plain_load_texts(sheet::decode_sheet_items(sheet::encode_sheet(calc, display, 5)));
  EXPECT_EQ(texts.calc.size(), 2320u);  // row 29 holds the display text's end
  EXPECT_EQ(texts.display.size(), 2320u);
  EXPECT_EQ(texts.display.substr(2250, 4), "Text");
  EXPECT_EQ(texts.calc.substr(2100, 2), "1=");
  // Short sheets are padded to 2000.
  const sheet::SheetPair shortish = sheet::plain_load_texts(sheet::SheetItems{"A1=", "A1=", 0});
  EXPECT_EQ(shortish.calc.size(), 2000u);
  EXPECT_EQ(shortish.display.size(), 2000u);
}

// --- a damaged sheet file is refused, by what is wrong with it ---

struct Damage {
  const char* name;
  std::string bytes;
  int fault;  // 0: whole
};

void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.name;
}

class Damages : public ::testing::TestWithParam<Damage> {};

int fault_of_check(std::string_view bytes) {
  try {
    sheet::refuse_damaged_sheet(bytes);
  } catch (const Fault& f) {
    return f.number;
  }
  return 0;
}

TEST_P(Damages, AreRefusedWithTheirNumber) {
  EXPECT_EQ(fault_of_check(GetParam().bytes), GetParam().fault);
}

const std::string kWhole = sheet::encode_sheet("1+1=" + blanks(76), "1+1=" + blanks(76), 7);

INSTANTIATE_TEST_SUITE_P(
    Files, Damages,
    ::testing::Values(
        Damage{"Whole", kWhole, 0}, Damage{"WholeWithLineFeedsOnly", "A1=\nA1=\n 0 \n\x1A", 0},
        Damage{"WholeWithANegativeCounter", "A1=\r\nA1=\r\n-32768 \r\n\x1A", 0},
        Damage{"WholePastSixteenBits", "A1=\r\nA1=\r\n 33978 \r\n\x1A", 0},
        Damage{"NoSheetAtAll", "kein Blatt", 0},  // the reader's, which knows no more of it
        Damage{"CutInTheFirstText", kWhole.substr(0, 40), err::kSheetLine2Missing},
        Damage{"NothingAfterTheFirstLine", kWhole.substr(0, 83) + "\x1A", err::kSheetLine2Missing},
        Damage{"NothingAfterTheSecondLine", kWhole.substr(0, 166) + "\x1A",
               err::kSheetLine3Missing},
        Damage{"CutInTheSecondText", kWhole.substr(0, 120), err::kSheetLine3Missing},
        Damage{"CutInTheCounterLine", kWhole.substr(0, 165), err::kSheetEndMissing},
        Damage{"CutBeforeTheEndMark", kWhole.substr(0, kWhole.size() - 1), err::kSheetEndMissing},
        Damage{"MoreAfterTheCounterLine", kWhole.substr(0, kWhole.size() - 1) + "A4\r\n\x1A",
               err::kSheetEndMissing},
        Damage{"TextsOfDifferentLengths", "A1+1=  \r\nA1+1=\r\n 0 \r\n\x1A",
               err::kSheetTextsUnequal},
        Damage{"SecondLineWithoutItsA", "A1+1=\r\n 1+1=\r\n 0 \r\n\x1A", err::kSheetLine2Wrong},
        Damage{"ACommaInTheCalculationText", "A1,1=\r\nA1 1=\r\n 0 \r\n\x1A",
               err::kSheetCommaInText},
        Damage{"ACommaInTheDisplayText", "A1 1=\r\nA1,1=\r\n 0 \r\n\x1A", err::kSheetCommaInText},
        Damage{"NulBytes", "A1" + std::string(1, '\0') + "1=\r\nA1 1=\r\n 0 \r\n\x1A",
               err::kSheetNulBytes},
        Damage{"ACounterThatIsNoNumber", "A1=\r\nA1=\r\n x \r\n\x1A", err::kSheetCounterWrong},
        Damage{"AnEmptyCounterLine", "A1=\r\nA1=\r\n\r\n\x1A", err::kSheetCounterWrong},
        Damage{"TwoCounters", "A1=\r\nA1=\r\n 1 2 \r\n\x1A", err::kSheetCounterWrong}),
    [](const auto& info) { return std::string(info.param.name); });

// What the writer writes passes, whatever the texts hold: a NUL, a line end or the end mark in
// a text is written as a blank.
TEST(SheetFormat, WhatIsWrittenIsNeverDamaged) {
  Text calc = blanks(160), display = blanks(160);
  const std::string odd = std::string("1") + '\0' +
                          "\r\n\x1A"
                          "2=";
  calc.replace(80, odd.size(), odd);
  display.replace(80, odd.size() + 1, odd + ",");
  const std::string bytes = sheet::encode_sheet(calc, display, -12);
  EXPECT_EQ(fault_of_check(bytes), 0);
  EXPECT_EQ(sheet::plain_load_texts(sheet::decode_sheet_items(bytes)).calc.substr(80, 7),
            "1    2=");
}

}  // namespace
}  // namespace weza::test
