// Undo and redo on the sheet: what one step is (a typed run on one row until a cursor key, a
// command or a pause of a second; one paste), what an undo gives back (the file of a load, the
// unsaved state of a saved step), the bell with nothing to undo, keys inside menus and dialogs,
// and the history's bounds over very many steps.
#include <gtest/gtest.h>

#include <string>

#include "editor/undo_history.hpp"
#include "files/recovery.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

const std::string kUndo = "\x1A", kRedo = "\x19";
const std::string kAltBackspace = key::ext(scan::kAltBackspace);

std::string row_text(const Scenario& s, int line) {
  return s.display(pos(line, 1), 10);
}

struct RunCase {
  const char* name;
  std::vector<std::string> between;  // keys between typing "ab" and typing "cd" on sheet line 1
  std::string after_one_undo;        // the first ten cells of sheet line 1
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class TypedRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(TypedRun, IsOneStepUntilACursorKeyACommandOrAPause) {
  const RunCase& c = GetParam();
  Scenario s;
  s.type("ab");
  for (const std::string& k : c.between) s.key(k);
  s.type("cd").key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), c.after_one_undo);
  s.key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), std::string(10, ' '));
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRun,
    ::testing::Values(RunCase{"cursor_key", {key::Right, key::Left}, "ab        "},
                      RunCase{"a_command_between", {key::F(1)}, "ab        "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedRun, WithoutAPauseItIsOneStep) {
  Scenario s;
  s.type("abcd").key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), std::string(10, ' '));
  EXPECT_EQ(s.program.history.undo_steps(), 0u);
}

TEST(TypedRun, APauseOfASecondEndsIt) {
  Scenario s;
  s.type("ab").idle(1000).type("cd").key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), "ab        ");
  Scenario t;
  t.type("ab").idle(900).type("cd").key(kUndo).run();
  EXPECT_EQ(row_text(t, 1), std::string(10, ' '));
}

TEST(TypedRun, EndsAtTheRowsEnd) {
  Scenario s;
  s.go(2, 79).type("abcd").key(kUndo).run();
  EXPECT_EQ(s.display(pos(1, 79), 2), "ab");
  EXPECT_EQ(s.display(pos(2, 1), 2), "  ");
}

TEST(Undo, APasteIsOneStep) {
  Scenario s;
  s.type("x").key(key::Right).paste("1+2=\n3*4=\n").key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), "x         ");
  EXPECT_EQ(row_text(s, 2), std::string(10, ' '));
}

TEST(Undo, AltBackspaceUndoesToo) {
  Scenario s;
  s.type("7").key(kAltBackspace).run();
  EXPECT_EQ(row_text(s, 1), std::string(10, ' '));
}

TEST(Undo, WithNothingToUndoRingsTheBellAndChangesNothing) {
  Scenario s;
  s.type("1+1=").key(key::F(1)).key(kUndo).run();  // the typing undone, results gone
  const std::string screen = s.screen();
  const int bells = s.bells();
  s.key(kUndo).run();
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(s.screen(), screen);
  s.key(kRedo).key(kRedo).run();  // one to redo, then none
  EXPECT_EQ(s.bells(), bells + 2);
  EXPECT_EQ(row_text(s, 1), "1+1=      ");
}

TEST(Undo, ClearsTheResultsOnTheScreen) {
  Scenario s;
  s.type("2*3=").go(3, 1).type("x").key(key::F(1)).run();
  ASSERT_NE(s.row(2).find("6"), std::string::npos);
  s.key(kUndo).run();
  EXPECT_EQ(s.row(2).substr(0, 10), "2*3=      ");
  EXPECT_EQ(s.row(3).substr(0, 10), std::string(10, ' '));
}

TEST(Undo, ANewChangeClearsRedo) {
  Scenario s;
  s.type("a").key(key::Right).type("b").key(kUndo).type("c").run();
  const int bells = s.bells();
  s.key(kRedo).run();
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(row_text(s, 1), "a c       ");  // Right moved on a cell before b
}

TEST(Undo, ShowsTheChangeScrollingTheWindowBack) {
  Scenario s;
  s.type("oben").key(key::Right);
  for (int i = 0; i < 40; ++i) s.key(key::Down);
  s.run();
  ASSERT_GT(s.program.ed.window.top_line, 1);
  s.key(kUndo).run();
  EXPECT_EQ(s.program.ed.window.top_line, 1);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(row_text(s, 1), std::string(10, ' '));
  EXPECT_EQ(s.cells({Row{1}, Col{75}}, 3), " 1 ");  // the line number of the shown change
}

TEST(Undo, AnUndoneSavedStepMakesTheSheetChangedAgain) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("1+1=").key(key::Right).type("7").key(key::F(2)).type("J\rmein.wez\r").run();
  ASSERT_FALSE(files::holds_unsaved_work(s.program.ed));
  s.key(kUndo).run();  // the 7, which the save holds
  EXPECT_EQ(row_text(s, 1), "1+1=      ");
  EXPECT_TRUE(files::holds_unsaved_work(s.program.ed));
  EXPECT_EQ(dir.read("mein.wez").find("1+1= 7") != std::string::npos, true);  // the file stays
  s.key(kRedo).run();
  EXPECT_EQ(row_text(s, 1), "1+1= 7    ");
  EXPECT_FALSE(files::holds_unsaved_work(s.program.ed));
}

TEST(Undo, OfAChangeAfterTheSaveMakesTheSheetSavedAgain) {
  TempDir dir;
  Scenario s;
  s.in(dir).type("1+1=").key(key::F(2)).type("J\rmein.wez\r").key(key::Right).type("x").run();
  ASSERT_TRUE(files::holds_unsaved_work(s.program.ed));
  s.key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), "1+1=      ");
  EXPECT_FALSE(files::holds_unsaved_work(s.program.ed));
}

// The window lengthens a loaded sheet with blank lines as it scrolls past its end: no change.
TEST(Undo, ALoadedSheetScrolledPastItsEndStaysSaved) {
  TempDir dir;
  dir.write_sheet("b.wez", "9*9=");
  Scenario s;
  s.in(dir).key(key::F(3)).type("J\rb.wez\r").run();
  const int size = s.program.ed.sheet.size();
  for (int i = 0; i < 60; ++i) s.key(key::Down);
  s.run();
  ASSERT_GT(s.program.ed.sheet.size(), size);
  EXPECT_FALSE(files::holds_unsaved_work(s.program.ed));
}

TEST(Undo, OfALoadGivesBackTheSheetItsNameAndItsUnsavedState) {
  TempDir dir;
  dir.write_sheet("b.wez", "9*9=");
  Scenario s;
  s.in(dir).type("1+1=").key(key::F(2)).type("J\rmein.wez\r").key(key::Right).type("x").run();
  const Text calc = s.program.ed.sheet.calc(), display = s.program.ed.sheet.display();
  ASSERT_TRUE(files::holds_unsaved_work(s.program.ed));
  s.key(key::F(3)).type("J\rb.wez\r").run();
  ASSERT_EQ(row_text(s, 1), "9*9=      ");
  s.key(kUndo).run();
  EXPECT_EQ(s.program.ed.sheet.calc(), calc);
  EXPECT_EQ(s.program.ed.sheet.display(), display);
  EXPECT_EQ(s.program.ed.file.name, "mein.wez");
  EXPECT_TRUE(files::holds_unsaved_work(s.program.ed));
  s.key(kRedo).run();
  EXPECT_EQ(row_text(s, 1), "9*9=      ");
  EXPECT_EQ(s.program.ed.file.name, "b.wez");
  EXPECT_FALSE(files::holds_unsaved_work(s.program.ed));
}

TEST(Undo, InsideTheMainMenuHasNoEffectOnTheSheet) {
  Scenario s;
  s.type("ab").key(key::Right).run();
  s.key(key::AltF(1)).key(kUndo).key(kRedo).key(kAltBackspace);
  s.key(key::Left).key(key::Up).key(key::Enter).run();  // Quit, Zurück
  EXPECT_EQ(row_text(s, 1), "ab        ");
  EXPECT_EQ(s.program.history.undo_steps(), 1u);
}

TEST(Undo, InsideAQuestionHasNoEffectOnTheSheet) {
  Scenario s;
  s.type("ab").key(key::Right).run();
  s.key(key::F(5)).key(kUndo).type("N\r").run();
  EXPECT_EQ(row_text(s, 1), "ab        ");
  EXPECT_EQ(s.program.history.undo_steps(), 1u);
  s.key(kUndo).run();
  EXPECT_EQ(row_text(s, 1), std::string(10, ' '));
}

TEST(Undo, TheStartFileIsNoStep) {
  TempDir dir;
  dir.write_sheet("start.wez", "4+4=");
  headless::Rig rig;
  rig.machine.files.change_directory(dir.path);
  editor::Program program(rig.machine, editor::kWeza, {"start.wez"});
  rig.front.push_key(" ");
  rig.front.push_key(kUndo);
  try {
    program.run();
  } catch (const headless::ScriptEnd&) {
  }
  EXPECT_EQ(program.history.undo_steps(), 0u);
  EXPECT_EQ(program.ed.sheet.display().substr(80, 4), "4+4=");
}

// ---------------------------------------------------------------------------------------------
// The bounds, on the history alone.

TEST(UndoHistoryBounds, VeryManyStepsKeepTheNewestWithinTheBounds) {
  session::EditorState ed;
  editor::UndoHistory history(ed);
  for (int i = 0; i < 100000; ++i) {
    history.key_came(editor::KeyKind::Other, i);
    ed.sheet.overwrite(81 + i % 80, std::string(1, static_cast<char>('a' + i % 26)), "x");
  }
  history.key_came(editor::KeyKind::Other, 0);
  EXPECT_EQ(history.undo_steps(), editor::UndoHistory::kMaxSteps);
  EXPECT_LE(history.held_bytes(), editor::UndoHistory::kMaxBytes);
  const std::size_t held = history.held_bytes();
  while (history.undo() != nullptr) {
  }
  // Back at the sheet of step 100 000 - kMaxSteps: each of its cells as the last step before.
  const int first_kept = 100000 - static_cast<int>(editor::UndoHistory::kMaxSteps);
  for (int i = first_kept - 80; i < first_kept; ++i)
    EXPECT_EQ(ed.sheet.calc()[static_cast<std::size_t>(80 + i % 80)],
              static_cast<char>('a' + i % 26));
  EXPECT_EQ(history.held_bytes(), held);  // undone steps are held for redo
}

TEST(UndoHistoryBounds, LargeStepsStopAtTheBytesOldestFirst) {
  session::EditorState ed;
  editor::UndoHistory history(ed);
  const std::string row(1 << 20, 'r');  // each step inserts a megabyte
  for (int i = 0; i < 40; ++i) {
    history.key_came(editor::KeyKind::Other, i);
    ed.sheet.replace(1, 0, row, row);
  }
  history.key_came(editor::KeyKind::Other, 0);
  EXPECT_LE(history.held_bytes(), editor::UndoHistory::kMaxBytes);
  EXPECT_GE(history.undo_steps(), 7u);  // two texts of a megabyte each: 16 MB hold seven
  EXPECT_LT(history.undo_steps(), 40u);
  const int before = ed.sheet.size();
  ASSERT_NE(history.undo(), nullptr);
  EXPECT_EQ(ed.sheet.size(), before - (1 << 20));
}

// A row deleted on a sheet of 40 000 lines holds the row's cells, not a copy of the sheet; a
// load over it holds the sheet it replaced.
TEST(UndoHistoryBounds, AStepOfABigSheetHoldsItsCellsAndALoadTheSheet) {
  session::EditorState ed;
  ed.sheet.assign(blanks(80 * 40001), blanks(80 * 40001));
  editor::UndoHistory history(ed);
  history.key_came(editor::KeyKind::Other, 1);
  ed.sheet.replace(80 * 20000 + 1, 80, {}, {});
  ed.sheet.append_blanks(80);
  history.key_came(editor::KeyKind::Other, 2);
  EXPECT_LT(history.held_bytes(), 2000u);
  ed.sheet.assign(blanks(2000), blanks(2000));
  history.key_came(editor::KeyKind::Other, 3);
  EXPECT_GE(history.held_bytes(), 2u * 80 * 40001);
  ASSERT_NE(history.undo(), nullptr);
  EXPECT_EQ(ed.sheet.size(), 80 * 40001);
}

// A load holds the sheet it replaced, not the one it brought: that one is on the sheet, and an
// undo takes it from there for the redo.
TEST(UndoHistoryBounds, ALoadHoldsNoSecondCopyOfTheSheetItBrought) {
  session::EditorState ed;
  editor::UndoHistory history(ed);
  history.key_came(editor::KeyKind::Other, 1);
  Text big = blanks(80 * 40001);
  for (int l = 1; l <= 40000; ++l) overwrite(big, l * 80 + 1, std::to_string(l) + "*2 =");
  ed.sheet.assign(big, big);
  history.key_came(editor::KeyKind::Other, 2);
  const std::size_t held = history.held_bytes();
  EXPECT_LT(held, 80u * 40001);
  const Text blank_sheet = blanks(sheet::kNewSheetCells);  // the new sheet the load replaced
  ASSERT_NE(history.undo(), nullptr);
  EXPECT_EQ(ed.sheet.calc(), blank_sheet);
  EXPECT_EQ(history.held_bytes(), held + 2u * 80 * 40001);  // the copy for the redo is counted
  ASSERT_NE(history.redo(), nullptr);
  EXPECT_EQ(ed.sheet.calc(), big);
  EXPECT_EQ(ed.sheet.display(), big);
  ASSERT_NE(history.undo(), nullptr);  // and again, from the sheet as the redo left it
  EXPECT_EQ(ed.sheet.display(), blank_sheet);
  const editor::UndoStep* redone = history.redo();
  ASSERT_NE(redone, nullptr);
  EXPECT_EQ(ed.sheet.display(), big);
  EXPECT_EQ(history.held_bytes(), held);
  // The copies the undo took are given back, not only emptied.
  for (const editor::HeldEdit& e : redone->edits) {
    if (e.inserted_on_sheet) {
      EXPECT_LT(e.inserted_calc.capacity() + e.inserted_display.capacity(), 100u);
    }
  }
}

TEST(UndoHistoryBounds, TypedKeysOfOneRunJoinWithinASecondOnOneLine) {
  session::EditorState ed;
  editor::UndoHistory history(ed);
  ed.cursor = {2, 1};
  for (int i = 0; i < 5; ++i) {
    history.key_came(editor::KeyKind::Typed, 10.0 + i * 0.5);
    ed.sheet.type(81 + i, "q");
  }
  history.key_came(editor::KeyKind::Typed, 20.0);  // a pause: a new run
  ed.sheet.type(86, "q");
  history.key_came(editor::KeyKind::Other, 20.1);
  EXPECT_EQ(history.undo_steps(), 2u);
}

}  // namespace
}  // namespace weza::test
