// The door of the sheet texts: every operation changes both texts alike, as the positions-from-1
// expression left(t, pos - 1) + piece + mid(t, pos + count) would; it knows which cells it
// changed; and the edits it reports, taken back in reverse, give the texts they started from.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet_texts.hpp"

namespace weza::test {
namespace {

using sheet::ChangedCells;
using sheet::Edit;
using sheet::SheetTexts;

// A sheet of n cells whose calculation cells are "c0c1..." and display cells "d0d1..." (by cell
// number mod 10), so that a cell moved or taken from the wrong text shows.
SheetTexts numbered(int n) {
  Text calc, display;
  for (int i = 0; i < n; ++i) {
    calc += static_cast<char>('a' + i % 10);
    display += static_cast<char>('0' + i % 10);
  }
  SheetTexts texts;
  texts.assign(calc, display);
  texts.forget_changes();
  return texts;
}

struct DoorCase {
  const char* name;
  std::function<void(SheetTexts&)> change;
  Text calc, display;  // of a 12-cell numbered sheet after the change
  ChangedCells changed;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
  *os << c.name;
}

class Door : public ::testing::TestWithParam<DoorCase> {};

TEST_P(Door, ChangesBothTextsAndKnowsTheCells) {
  const DoorCase& c = GetParam();
  SheetTexts texts = numbered(12);
  c.change(texts);
  EXPECT_EQ(texts.calc(), c.calc);
  EXPECT_EQ(texts.display(), c.display);
  EXPECT_EQ(texts.changed(), c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Door,
    ::testing::Values(DoorCase{"overwrite_both",
                               [](SheetTexts& t) { t.overwrite(3, "XY", "xy"); },
                               "abXYefghijab",
                               "01xy45678901",
                               {3, 4}},
                      DoorCase{"overwrite_never_lengthens",
                               [](SheetTexts& t) { t.overwrite(11, "XYZ", "xyz"); },
                               "abcdefghijXY",
                               "0123456789xy",
                               {11, 12}},
                      DoorCase{"overwrite_display_keeps_the_calc_cells",
                               [](SheetTexts& t) { t.overwrite_display(2, ",,"); },
                               "abcdefghijab",
                               "0,,345678901",
                               {2, 3}},
                      DoorCase{"insert_moves_the_rest",
                               [](SheetTexts& t) { t.replace(4, 0, "X", "x"); },
                               "abcXdefghijab",
                               "012x345678901",
                               {4, 13}},
                      DoorCase{"remove_moves_the_rest",
                               [](SheetTexts& t) { t.replace(2, 3, {}, {}); },
                               "aefghijab",
                               "045678901",
                               {2, 12}},
                      DoorCase{"shorter_piece_padded",
                               [](SheetTexts& t) { t.replace(1, 0, "XYZ", "x"); },
                               "XYZabcdefghijab",
                               "x  012345678901",
                               {1, 15}},
                      DoorCase{"replace_past_the_end_acts_at_the_end",
                               [](SheetTexts& t) { t.replace(40, 5, "X", "x"); },
                               "abcdefghijabX",
                               "012345678901x",
                               {13, 13}},
                      DoorCase{"paste_pads_up_to_its_place",
                               [](SheetTexts& t) { t.paste(15, "XY", "xy"); },
                               "abcdefghijab  XY",
                               "012345678901  xy",
                               {13, 16}},
                      DoorCase{"paste_overwrites_within",
                               [](SheetTexts& t) { t.paste(2, "XY", "xy"); },
                               "aXYdefghijab",
                               "0xy345678901",
                               {2, 3}},
                      DoorCase{"append_blanks",
                               [](SheetTexts& t) { t.append_blanks(2); },
                               "abcdefghijab  ",
                               "012345678901  ",
                               {13, 14}},
                      DoorCase{"type_by_the_typing_rule",
                               [](SheetTexts& t) { t.type(1, "5%,"); },
                               "5\xAC"
                               "cdefghijab",
                               "5%,"
                               "345678901",
                               {1, 3}},
                      DoorCase{"nothing_to_do_changes_nothing",
                               [](SheetTexts& t) { t.replace(3, 0, {}, {}); },
                               "abcdefghijab",
                               "012345678901",
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Door, TypingPastTheEndGrowsByWholeSheetLines) {
  SheetTexts texts = numbered(80);
  texts.type(80, "12");
  EXPECT_EQ(texts.size(), 160);
  EXPECT_EQ(len(texts.calc()), 160);
  EXPECT_EQ(texts.display().substr(79, 3), "12 ");
}

TEST(Door, ChangedCellsGatherUntilForgotten) {
  SheetTexts texts = numbered(100);
  texts.overwrite(50, "X", "x");
  texts.overwrite(10, "Y", "y");
  EXPECT_EQ(texts.changed(), (ChangedCells{10, 50}));
  texts.forget_changes();
  EXPECT_TRUE(texts.changed().empty());
}

// The generation tells the texts of a saved sheet from changed ones without a copy: every change
// of a cell takes a new number, a change that leaves the cells as they were (blank cells at the
// end aside) keeps it.
struct GenerationCase {
  const char* name;
  std::function<void(SheetTexts&)> change;
  bool keeps;
};

void PrintTo(const GenerationCase& c, std::ostream* os) {
  *os << c.name;
}

class Generation : public ::testing::TestWithParam<GenerationCase> {};

// Two sheet lines of 80, the first "1+1=" with a comma shown at cell 6, the second blank.
SheetTexts two_lines() {
  SheetTexts texts;
  texts.assign("1+1=" + blanks(156), "1+1= ," + blanks(154));
  return texts;
}

TEST_P(Generation, ChangesWithTheCellsOnly) {
  const GenerationCase& c = GetParam();
  SheetTexts texts = two_lines();
  const std::uint64_t before = texts.generation();
  c.change(texts);
  EXPECT_EQ(texts.generation() == before, c.keeps);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Generation,
    ::testing::Values(
        GenerationCase{"a_cell_typed", [](SheetTexts& t) { t.type(2, "7"); }, false},
        GenerationCase{"a_display_cell_alone", [](SheetTexts& t) { t.overwrite_display(7, ","); },
                       false},
        GenerationCase{"a_calculation_cell_alone", [](SheetTexts& t) { t.overwrite(5, "x", " "); },
                       false},
        GenerationCase{"the_same_cells_written_again",
                       [](SheetTexts& t) { t.overwrite(1, "1+1=", "1+1= ,"); }, true},
        GenerationCase{"a_blank_over_a_blank", [](SheetTexts& t) { t.type(100, " "); }, true},
        GenerationCase{"blank_cells_added_at_the_end", [](SheetTexts& t) { t.append_blanks(80); },
                       true},
        GenerationCase{"blank_cells_taken_from_the_end",
                       [](SheetTexts& t) { t.replace(81, 80, {}, {}); }, true},
        GenerationCase{"a_blank_row_inserted_before_the_text",
                       [](SheetTexts& t) { t.replace(1, 0, blanks(80), blanks(80)); }, false},
        GenerationCase{"the_first_row_deleted", [](SheetTexts& t) { t.replace(1, 80, {}, {}); },
                       false},
        GenerationCase{
            "the_same_texts_assigned",
            [](SheetTexts& t) { t.assign("1+1=" + blanks(156), "1+1= ," + blanks(154)); }, true},
        GenerationCase{"a_blank_sheet_assigned",
                       [](SheetTexts& t) { t.assign(blanks(2000), blanks(2000)); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo gives a generation back with its texts; a change after that never takes a number the
// sheet had before, so that it cannot pass for a saved sheet it is not.
TEST(Generation, GivenBackIsNeverTakenByALaterChange) {
  SheetTexts texts = two_lines();
  const std::uint64_t saved = texts.generation();
  texts.type(2, "7");
  const std::uint64_t typed = texts.generation();
  texts.type(2, "+");
  texts.restore_generation(saved);
  EXPECT_EQ(texts.generation(), saved);
  texts.type(3, "8");
  EXPECT_NE(texts.generation(), saved);
  EXPECT_NE(texts.generation(), typed);
}

// Every edit reported, replayed backwards, gives the texts back: what undo is built on.
class Reversal final : public sheet::EditListener {
 public:
  void edited(Edit&& edit) override { edits.push_back(std::move(edit)); }
  void undo_all(Text& calc, Text& display) const {
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
      const auto at = static_cast<std::size_t>(e->pos - 1);
      calc.replace(at, e->inserted_calc.size(), e->removed_calc);
      display.replace(at, e->inserted_display.size(), e->removed_display);
    }
  }
  std::vector<Edit> edits;
};

// A load hands its texts to the sheet, which holds them once: the listener is told that they
// are on the sheet and gets no copy of them.
TEST(Door, AnAssignedSheetIsHeldOnceAndTheListenerFindsItOnTheSheet) {
  SheetTexts texts;
  const Text blank_sheet = texts.display();
  Reversal listener;
  texts.set_listener(&listener);
  Text calc(4000, '1'), display(4000, '2');
  const char* calc_bytes = calc.data();
  const char* display_bytes = display.data();
  texts.assign(std::move(calc), std::move(display));
  EXPECT_EQ(texts.calc().data(), calc_bytes);
  EXPECT_EQ(texts.display().data(), display_bytes);
  ASSERT_EQ(listener.edits.size(), 1u);
  const Edit& e = listener.edits[0];
  EXPECT_TRUE(e.inserted_on_sheet);
  EXPECT_EQ(e.inserted_calc.capacity() + e.inserted_display.capacity(),
            2 * Text().capacity());  // nothing held beyond an empty text's own room
  EXPECT_EQ(e.removed_display, blank_sheet);
  EXPECT_EQ(e.removed_calc, blank_sheet);
}

TEST(Door, RandomEditsTakenBackInReverseGiveTheStartingTexts) {
  std::mt19937 rng(24);
  SheetTexts texts = numbered(240);
  const Text calc = texts.calc(), display = texts.display();
  Reversal reversal;
  texts.set_listener(&reversal);
  for (int i = 0; i < 400; ++i) {
    const int pos = static_cast<int>(rng() % 300);
    const int count = static_cast<int>(rng() % 90);
    const Text piece(rng() % 90, static_cast<char>('A' + rng() % 26));
    switch (rng() % 6) {
      case 0:
        texts.replace(pos, count, piece, piece.substr(0, piece.size() / 2));
        break;
      case 1:
        texts.overwrite(pos, piece, piece);
        break;
      case 2:
        texts.overwrite_display(pos, piece);
        break;
      case 3:
        texts.paste(pos, piece, piece);
        break;
      case 4:
        texts.type(pos + 1, piece + "%,");
        break;
      default:
        texts.append_blanks(count);
        break;
    }
    ASSERT_EQ(texts.calc().size(), texts.display().size());
  }
  Text undone_calc = texts.calc(), undone_display = texts.display();
  reversal.undo_all(undone_calc, undone_display);
  EXPECT_EQ(undone_calc, calc);
  EXPECT_EQ(undone_display, display);
}

}  // namespace
}  // namespace weza::test
