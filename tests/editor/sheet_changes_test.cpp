// Each command changes only the cells it should: the sheet texts' door gathers the cells a
// command touched, from the moment its key came. The second half runs every command of the
// command table, by its key, its menu item and its header word, from every place of the cursor
// and with and without a block, and holds each to the cells it may change, to a cursor on a
// sheet row (or where the command means to leave it) and to a next character that lands where
// the cursor shows.
//
// The headless front has the program's one page of 25 rows. How a terminal of 24 rows shows it
// is the terminal front's window rule (tests/terminal); the runs hold each command's cursor to
// the rows that rule shows at 80 x 24 as well.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <sstream>
#include <utility>

#include "editor/commands_table.hpp"
#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"
#include "terminal/terminal_front.hpp"

namespace weza::test {
namespace {

struct ChangeCase {
  const char* name;
  std::vector<std::string> keys;  // after "1+1=" typed at (2,1) and the cursor put on (2,5)
  sheet::ChangedCells changed;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class CommandsChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CommandsChange, OnlyTheirCells) {
  const ChangeCase& c = GetParam();
  Scenario s;
  s.type("1+1=").go(2, 5).run();
  for (const std::string& k : c.keys) s.key(k);
  s.run();
  EXPECT_EQ(s.program.ed.sheet.changed(), c.changed)
      << s.program.ed.sheet.changed().first << ".." << s.program.ed.sheet.changed().last;
}

const int kAt = pos(1, 5);

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandsChange,
    ::testing::Values(
        ChangeCase{"typed_character", {"7"}, {kAt, kAt}},
        ChangeCase{"symbol", {key::F(7)}, {kAt, kAt}},
        ChangeCase{"date_on_the_display", {key::AltF(7)}, {kAt, kAt + 9}},
        ChangeCase{"delete_character_moves_the_rest", {key::Del}, {kAt, 2000}},
        ChangeCase{"blank_in_row_stays_in_its_row", {key::Alt('l')}, {kAt, pos(2, 0)}},
        ChangeCase{"insert_row_moves_the_rest", {key::Alt('d')}, {kAt, 2080}},
        ChangeCase{"computing_changes_no_text", {key::F(1)}, {}},
        ChangeCase{"cursor_key_changes_nothing", {key::Right}, {}},
        ChangeCase{"new_sheet_replaces_all", {key::F(5), "J", key::Enter}, {1, 2000}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Every command from every place.

using editor::CommandId;

// Who starts a command: its extended key, its control character (CTRL+Z), its menu item or its
// header word.
enum class Way { Key, Control, Menu, HeaderWord };

// The cells a command may change, from the cell p under the cursor when its key came (on row 25
// the cell of the sheet line below the window, which the window scrolls into view first).
enum class Reach {
  Nothing,
  CursorCell,         // p, in both texts
  DateCells,          // p .. p + 9, the display text alone
  NameCells,          // p .. p + the file name's length - 1, the display text alone
  RestOfRow,          // p .. the last cell of p's sheet line
  FromCursorOn,       // p .. the end: the cells behind it move
  WholeSheet,         // a load, a new sheet
  BlockCells,         // the completed block (Ausschneiden)
  FromBlockOn,        // the completed block's first cell .. the end (Pressen)
  BlockAtCursor,      // p .. p + the block's length - 1 (Kopieren)
  ClipboardAtCursor,  // p .. p + the clipboard's length - 1 (Einfügen)
};

// Where a command may leave the cursor besides a sheet row (2 to 24).
enum class Leaves {
  OnTheSheet,
  OnTheBarFromTheTop,  // Up on row 2 at the top of the sheet
  OnTheBar,            // CTRL+F4, ALT+F
  BelowTheWindow,      // the extended Enter from row 24
};
// Besides, a key pressed on the bar (and a menu opened there) may leave the cursor on the bar,
// and one pressed on row 25 that does not work at the cursor's cell may leave it there.

// Whether the sheet may grow by blank lines at its end when the window scrolls down.
enum class Growth { WhenScrolled, Never };

struct CommandRun {
  CommandId id;
  const char* name;
  Reach reach;
  std::vector<std::string> finish = {};  // keys (or texts to type) that end its dialog
  std::optional<std::vector<std::string>> menu_finish = {};  // the menu form's, where different
  Leaves leaves = Leaves::OnTheSheet;
  Growth growth = Growth::WhenScrolled;
};

using C = CommandId;
const CommandRun kRuns[] = {
    {C::Calculate, "Rechnen", Reach::Nothing},
    {C::Save, "Speichern", Reach::Nothing, {"J\r\r"}, {{key::Tab, "neu.wez\rJ\r"}}},
    {C::Load, "Laden", Reach::WholeSheet, {"J\rb.wez\r"}, {{"b\r"}}},
    {C::Delete, "Loeschen", Reach::WholeSheet, {"weg.wez\r"}},
    {C::Merge, "Zusammenfuehren", Reach::FromCursorOn, {"b.wez\r"}, {{"b\r"}}},
    {C::Print, "Drucken", Reach::Nothing},
    {C::InsertRow, "ZeileEinfuegen", Reach::FromCursorOn},
    {C::DeleteRow, "ZeileEntfernen", Reach::FromCursorOn},
    {C::CopyRow, "ZeileKopieren", Reach::FromCursorOn},
    {C::DeleteChar, "ZeichenEntfernen", Reach::FromCursorOn},
    {C::InsertBlank, "ZeichenEinfuegen", Reach::FromCursorOn},
    {C::Date, "Datum", Reach::DateCells},
    {C::FileName, "Dateiname", Reach::NameCells},
    {C::Unit, "Einheit", Reach::Nothing, {"EUR\r"}},
    {C::Wegdruck, "Wegdruck", Reach::Nothing},
    {C::SumOfResults, "Summe", Reach::CursorCell},
    {C::PlaceholderBang, "PlatzhalterBang", Reach::Nothing, {"5\r "}},
    {C::PlaceholderQuery, "PlatzhalterQuery", Reach::Nothing, {"7\r "}},
    {C::Pi, "Pi", Reach::CursorCell},
    {C::Percent, "Prozent", Reach::CursorCell},
    {C::Square, "Quadrat", Reach::CursorCell},
    {C::Root, "Wurzel", Reach::CursorCell},
    {C::NthRoot, "WievielteWurzel", Reach::CursorCell},
    {C::Power, "Potenz", Reach::CursorCell},
    {C::NthResult, "ErgebnisX", Reach::CursorCell},
    {C::PreviousResult, "VorherigesErgebnis", Reach::CursorCell},
    {C::Sine, "Sinus", Reach::CursorCell},
    {C::Cosine, "Cosinus", Reach::CursorCell},
    {C::Tangent, "Tangens", Reach::CursorCell},
    {C::CompoundInterest, "Zinseszins", Reach::CursorCell},
    {C::Rounding, "Runden", Reach::Nothing},
    {C::BlankInRow, "NurInDieserZeile", Reach::RestOfRow},
    {C::NewSheet, "Neu", Reach::WholeSheet, {"J\r"}, {{}}},
    {C::Quit, "EndeNein", Reach::Nothing, {"N\r"}},
    {C::Back, "Zurueck", Reach::Nothing},
    {C::MainMenu, "MenueZurueck", Reach::Nothing, {key::Left, key::Up, key::Enter}},
    {C::AuthorInfo, "Autoreninfo", Reach::Nothing, {" "}},
    {C::KeyHelp, "Tastenhilfe", Reach::Nothing, {" "}},
    {C::HelpBrowser, "Hilfe", Reach::Nothing, {key::Enter, " "}},
    {C::MarkBlock, "Markieren", Reach::Nothing},
    {C::BlockMenu, "BlockAusschneiden", Reach::BlockCells, {key::Enter}},
    {C::BlockMenu, "BlockEinfuegen", Reach::ClipboardAtCursor, {key::Down, key::Enter}},
    {C::BlockMenu, "BlockKopieren", Reach::BlockAtCursor, {key::Down, key::Down, key::Enter}},
    {C::BlockMenu, "BlockPressen", Reach::FromBlockOn, {key::Up, key::Enter}},
    {C::BlockMenu, "BlockZurueck", Reach::Nothing, {key::Right, key::Enter}},
    {C::RepaintBars, "BalkenNeu", Reach::Nothing},
    {C::HeaderBar, "Kopfleiste", Reach::Nothing, {}, {}, Leaves::OnTheBar},
    {C::SecondUnit, "Einheit2", Reach::Nothing, {"kg\r"}},
    {C::Store, "Merken", Reach::CursorCell},
    {C::Recall, "Abrufen", Reach::CursorCell},
    {C::HideBars, "BalkenAus", Reach::Nothing, {}, {}, Leaves::OnTheBar},
    {C::ExtendedEnter, "ErweiterteEingabe", Reach::Nothing, {}, {}, Leaves::BelowTheWindow},
    {C::WheelUp, "RadHoch", Reach::Nothing, {}, {}, Leaves::OnTheSheet, Growth::Never},
    {C::WheelDown, "RadRunter", Reach::Nothing, {}, {}, Leaves::OnTheSheet, Growth::Never},
    {C::Down, "Runter", Reach::Nothing},
    {C::Up, "Hoch", Reach::Nothing, {}, {}, Leaves::OnTheBarFromTheTop},
    {C::PageDown, "BildRunter", Reach::Nothing},
    {C::PageUp, "BildHoch", Reach::Nothing},
    {C::Home, "Pos1", Reach::Nothing},
    {C::End, "Ende", Reach::Nothing},
    {C::Right, "Rechts", Reach::Nothing},
    {C::Left, "Links", Reach::Nothing},
    // The undo of the fixture's last step (or of nothing), its redo (nothing to redo: a bell).
    {C::Undo, "Rueckgaengig", Reach::WholeSheet},
    {C::Redo, "Wiederholen", Reach::Nothing},
};

// The sheet every run starts from: text on the first rows, in the middle, at the ends of rows,
// on row 24 and in the sheet line under the status line; saved under a name and computed.
Scenario& sheet_fixture(Scenario& s) {
  s.type("1+1=").go(3, 1).type("abcdefgh").go(12, 35).type("mitte 2*3=").go(12, 77).type("xyz");
  s.go(24, 1).type("tief").go(24, 1).key(key::Alt('d'));  // "tief" into the line below row 24
  s.go(24, 1).type("unten").go(24, 75).type("ende");
  return s.key(key::F(2)).type("J\rmein.wez\r");
}

struct Place {
  const char* name;
  std::vector<std::string> keys;
};
std::vector<std::string> repeated(const std::string& k, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), k);
}
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<std::string> cell_keys(int row, int col) {
  return joined(joined({key::Home}, repeated(key::Down, row - 2)), repeated(key::Right, col - 1));
}
const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      {"row 2, column 1", {key::Home}},
      {"row 12, column 40", cell_keys(12, 40)},
      {"row 12, column 1", cell_keys(12, 1)},
      {"row 12, column 80", cell_keys(12, 80)},
      {"row 24, column 80", {key::End}},
      {"row 25, column 1", {key::End, key::Enter}},
      {"row 25, column 80", joined({key::End, key::Enter}, repeated(key::Right, 79))},
      {"the header bar", joined(cell_keys(12, 40), {key::CtrlF(4)})},
      {"row 2, column 5 of a scrolled window",
       joined({key::End, key::Down, key::Down, key::Home}, repeated(key::Right, 4))},
  };
  return all;
}
const std::vector<Place>& block_states() {
  static const std::vector<Place> all = {
      {"no block", {}},
      {"a block",
       joined(joined(cell_keys(3, 2), {key::CtrlF(1)}), joined(cell_keys(3, 6), {key::CtrlF(1)}))},
      {"a block and a new one begun", joined(joined(joined(cell_keys(3, 2), {key::CtrlF(1)}),
                                                    joined(cell_keys(3, 6), {key::CtrlF(1)})),
                                             joined(cell_keys(5, 3), {key::CtrlF(1)}))},
  };
  return all;
}

void press(Scenario& s, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (!k.empty() && k[0] == '\0') {
      s.key(k);
    } else {
      s.type(k);
    }
}

// Every edit through the door while it listens, passed on to the listener it stood in for (the
// undo history), so that the program goes on hearing them.
struct EditLog final : sheet::EditListener {
  explicit EditLog(sheet::SheetTexts& texts) : texts(texts), next(texts.listener()) {
    texts.set_listener(this);
  }
  ~EditLog() { texts.set_listener(next); }
  EditLog(const EditLog&) = delete;
  EditLog& operator=(const EditLog&) = delete;
  void edited(sheet::Edit&& edit) override {
    edits.push_back(edit);
    if (edit.inserted_on_sheet) {  // the log keeps its own copy of what the sheet holds
      edits.back().inserted_calc = texts.calc();
      edits.back().inserted_display = texts.display();
    }
    if (next != nullptr) next->edited(std::move(edit));
  }
  sheet::SheetTexts& texts;
  sheet::EditListener* next;
  std::vector<sheet::Edit> edits;
};

// A stretch of cells of one text, first to last (INT_MAX: to the end).
struct Stretch {
  int first, last;
  bool holds(const Stretch& s) const { return s.first >= first && s.last <= last; }
};

// What one context tells about the moment before the command.
struct Before {
  int row, col, top, size;
  int p;  // the cursor's cell
  int block_first = 0, block_last = 0;
  int clipboard = 0;
  int name_length = 0;
  bool on_bar() const { return row == 1; }
};

// The stretches of the display text (and of the calculation text, when that may change too)
// that a run may change.
struct Allowed {
  std::vector<Stretch> display, calc;
};
Allowed allowed_cells(const CommandRun& run, const Before& b, bool refused) {
  const auto both = [](std::vector<Stretch> s) { return Allowed{s, s}; };
  if (refused) return {};
  const int p = b.p;
  const bool block = b.block_first > 0;
  switch (run.reach) {
    case Reach::Nothing:
      return {};
    case Reach::CursorCell:
      return both({{p, p}});
    case Reach::DateCells:
      return {{{p, p + 9}}, {}};
    case Reach::NameCells:
      return {{{p, p + b.name_length - 1}}, {}};
    case Reach::RestOfRow:
      return both({{p, (sheet::line_of(p) + 1) * sheet::kSheetColumns}});
    case Reach::FromCursorOn:
      return both({{p, INT_MAX}});
    case Reach::WholeSheet:
      return both({{1, INT_MAX}});
    case Reach::BlockCells:
      return block ? both({{b.block_first, b.block_last}}) : Allowed{};
    case Reach::FromBlockOn:
      return block ? both({{b.block_first, INT_MAX}}) : Allowed{};
    case Reach::BlockAtCursor:
      return block ? both({{p, p + b.block_last - b.block_first}}) : Allowed{};
    case Reach::ClipboardAtCursor:
      return both({{p, p + b.clipboard - 1}});
  }
  return {};
}

// The cells each edit changed, per text; a blank line appended at the end is growth.
struct Changes {
  std::vector<Stretch> display, calc, growth;
};
Changes changes_of(const std::vector<sheet::Edit>& edits, int size_before) {
  Changes out;
  int size = size_before;
  for (const sheet::Edit& e : edits) {
    const int removed = len(e.removed_display), inserted = len(e.inserted_display);
    if (removed == 0 && e.pos == size + 1 &&
        e.inserted_display.find_first_not_of(' ') == Text::npos &&
        e.inserted_calc.find_first_not_of(' ') == Text::npos) {
      out.growth.push_back({e.pos, e.pos + inserted - 1});
    } else if (removed != inserted) {
      out.display.push_back({e.pos, INT_MAX});  // the cells behind moved
      out.calc.push_back({e.pos, INT_MAX});
    } else {
      for (int k = 0; k < inserted; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (e.removed_display[at] != e.inserted_display[at])
          out.display.push_back({e.pos + k, e.pos + k});
        if (e.removed_calc[at] != e.inserted_calc[at]) out.calc.push_back({e.pos + k, e.pos + k});
      }
    }
    size += inserted - removed;
  }
  return out;
}

std::string outside(const std::vector<Stretch>& changed, const std::vector<Stretch>& allowed,
                    const char* text) {
  for (const Stretch& c : changed) {
    bool ok = false;
    for (const Stretch& a : allowed) ok = ok || a.holds(c);
    if (!ok) {
      std::ostringstream out;
      out << text << " cells " << c.first << ".." << (c.last == INT_MAX ? -1 : c.last)
          << " changed; ";
      return out.str();
    }
  }
  return {};
}

struct WayOfRun {
  const CommandRun* run;
  Way way;
};

void PrintTo(const WayOfRun& w, std::ostream* os) {
  *os << w.run->name
      << (w.way == Way::Key       ? " by key"
          : w.way == Way::Control ? " by control key"
          : w.way == Way::Menu    ? " by menu"
                                  : " by word");
}

// The keys that start the run's command its way, from where the context left the cursor (the
// header word's way walks the bar with Right until Enter would run it).
void start(Scenario& s, const editor::Command& c, Way way) {
  switch (way) {
    case Way::Key:
      s.key(platform::extended_key(c.key));
      return;
    case Way::Control:
      s.key(std::string(1, c.control));
      return;
    case Way::Menu:
      choose_from_main_menu(s, c.menu.menu, c.menu.item);
      return;
    case Way::HeaderWord:
      s.key(key::CtrlF(4)).run();
      for (int step = 0; step < 15 && s.program.header.command_at(s.cursor_col()) != c.id; ++step)
        s.key(key::Right).run();
      ASSERT_EQ(s.program.header.command_at(s.cursor_col()), c.id);
      s.key(key::Enter);
      return;
  }
}

class EveryCommand : public ::testing::TestWithParam<WayOfRun> {};

TEST_P(EveryCommand, ChangesItsCellsAndLeavesTheCursorWhereTheNextCharacterLands) {
  const CommandRun& run = *GetParam().run;
  const Way way = GetParam().way;
  const editor::Command& c = editor::command(run.id);
  const bool at_cell = c.works == editor::Works::AtCursorCell;
  TempDir dir;
  for (const Place& blocks : block_states())
    for (const Place& place : places()) {
      const std::string context = std::string(place.name) + ", " + blocks.name;
      std::remove(dir.file("neu.wez").c_str());  // Speichern's new file is new each time
      dir.write_sheet("b.wez", "2+2=");
      dir.write_sheet("weg.wez", "2+2=");
      Scenario s;
      sheet_fixture(s.in(dir));
      press(s, blocks.keys);
      press(s, place.keys);
      s.run();
      ASSERT_FALSE(s.ended()) << context;
      auto& ed = s.program.ed;
      Before b{s.cursor_row(), s.cursor_col(), ed.window.top_line, ed.sheet.size(), 0};
      b.p = session::cell_position(b.row, b.col, b.top);
      if (!(ed.mark.text.empty() || ed.mark.text == " ")) {
        b.block_first = ed.mark.start - 1;
        b.block_last = ed.mark.end - 1;
      }
      b.clipboard = len(ed.mark.block_text);
      b.name_length = len(ed.file.name);
      const int bells = s.bells();
      // The window of a terminal of 24 rows, as it stood when the command's key came.
      terminal::PageWindow window_of_24;
      window_of_24.rows_for(s.rig.machine.video, 24);
      // A command of the cursor's cell is refused on the bar: it opens nothing to finish.
      const bool refused = at_cell && b.on_bar();
      std::optional<EditLog> log(std::in_place, ed.sheet);
      start(s, c, way);
      if (!refused) press(s, way == Way::Menu && run.menu_finish ? *run.menu_finish : run.finish);
      s.run();
      ASSERT_FALSE(s.ended()) << context;
      const std::vector<sheet::Edit> edits = std::move(log->edits);
      log.reset();

      // The cells.
      const Changes changed = changes_of(edits, b.size);
      const Allowed allowed = allowed_cells(run, b, refused);
      std::string fault = outside(changed.display, allowed.display, "display") +
                          outside(changed.calc, allowed.calc, "calculation");
      const bool scrolled_down = ed.window.top_line > b.top;
      if (!(scrolled_down && run.growth == Growth::WhenScrolled))
        fault += outside(changed.growth, allowed.display, "appended");
      if (s.display(1, 80) != std::string(80, ' ')) fault += "hidden sheet line 0 written; ";
      if (refused && s.bells() != bells + 1) fault += "no bell for the refused command; ";

      // The cursor.
      const int row = s.cursor_row(), col = s.cursor_col(), top = ed.window.top_line;
      bool may_be_on_bar = (b.on_bar() && way != Way::HeaderWord) || run.leaves == Leaves::OnTheBar;
      may_be_on_bar =
          may_be_on_bar || (run.leaves == Leaves::OnTheBarFromTheTop && b.row == 2 && b.top == 1);
      bool may_be_below =
          (b.row == 25 && !at_cell) || (run.leaves == Leaves::BelowTheWindow && b.row >= 24);
      if (row == 1 && !may_be_on_bar) fault += "the cursor is on the header bar; ";
      if (row == 25 && !may_be_below) fault += "the cursor is on the status line; ";
      if (row >= 2 && row <= 24 && !s.rig.machine.video.cursor_visible())
        fault += "the cursor is hidden; ";
      if (window_of_24.rows_for(s.rig.machine.video, 24).screen_row(row) == 0)
        fault += "the cursor's row is not shown at 80 x 24; ";
      if (row >= 2 && row <= 24 && !ed.modes.bars_hidden) {
        const std::string line = std::to_string(row + top - 2);
        if (s.cells({Row{1}, Col{75}}, 6) != " " + line + std::string(5 - line.size(), ' '))
          fault += "the line number field shows \"" + s.cells({Row{1}, Col{75}}, 6) + "\"; ";
      }

      // The next character.
      const int size_now = ed.sheet.size();
      std::optional<EditLog> next(std::in_place, ed.sheet);
      const int bells_now = s.bells();
      s.type("Z").run();
      const Changes typed = changes_of(next->edits, size_now);
      next.reset();
      if (row == 1) {
        if (!typed.display.empty() || !typed.calc.empty()) fault += "Z written from the bar; ";
        if (s.bells() != bells_now + 1) fault += "no bell for Z on the bar; ";
      } else {
        // Where the cell shows once the window has followed the typing (row 25 and a Z typed at
        // row 24, column 80 take it down a line).
        const int cell = session::cell_position(row, col, top);
        const int shown_row = sheet::line_of(cell) - ed.window.top_line + 2;
        const bool only_there = typed.display.size() == 1 && typed.display[0].first == cell &&
                                typed.calc.size() == 1 && typed.calc[0].first == cell;
        if (!only_there) fault += "Z not (only) in cell " + std::to_string(cell) + "; ";
        if (!typed.growth.empty() && ed.window.top_line == top) fault += "Z lengthened the sheet; ";
        if (s.display(cell, 1) != "Z") fault += "cell " + std::to_string(cell) + " not Z; ";
        if (shown_row < 2 || shown_row > 24 || s.cells({Row{shown_row}, Col{col}}, 1) != "Z")
          fault += "Z not shown at the cursor's place; ";
      }
      EXPECT_EQ(fault, "") << context << " (cursor " << b.row << "," << b.col << " top " << b.top
                           << " -> " << row << "," << col << " top " << top << ")";
    }
}

std::vector<WayOfRun> ways_of_every_run() {
  std::vector<WayOfRun> out;
  for (const CommandRun& run : kRuns) {
    const editor::Command& c = editor::command(run.id);
    if (c.key != 0) out.push_back({&run, Way::Key});
    if (c.control != 0) out.push_back({&run, Way::Control});
    if (c.menu.menu != 0) out.push_back({&run, Way::Menu});
    if (!c.header.word.empty()) out.push_back({&run, Way::HeaderWord});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCommand, ::testing::ValuesIn(ways_of_every_run()),
                         [](const ::testing::TestParamInfo<WayOfRun>& info) {
                           const Way w = info.param.way;
                           return std::string(info.param.run->name) + (w == Way::Key ? "ByKey"
                                                                       : w == Way::Control
                                                                           ? "ByControl"
                                                                       : w == Way::Menu ? "ByMenu"
                                                                                        : "ByWord");
                         });

// The table above names every command of the command table, each by every way it has.
TEST(EveryCommand, TheRunsCoverEveryRowOfTheCommandTable) {
  for (const editor::Command& c : editor::commands()) {
    int runs = 0;
    for (const CommandRun& run : kRuns) runs += run.id == c.id ? 1 : 0;
    EXPECT_GE(runs, 1) << "command " << static_cast<int>(c.id) << " has no run";
    EXPECT_TRUE(c.key != 0 || c.control != 0 || c.menu.menu != 0 || !c.header.word.empty())
        << "command " << static_cast<int>(c.id) << " cannot be started";
  }
}

// ---------------------------------------------------------------------------------------------
// Every command that changes the sheet, undone and redone.

// The texts, the window and the cursor at one moment.
struct SheetMoment {
  Text calc, display;
  int top, row, col;
  bool operator==(const SheetMoment&) const = default;
};
SheetMoment moment_of(const Scenario& s) {
  const auto& ed = s.program.ed;
  return {ed.sheet.calc(), ed.sheet.display(), ed.window.top_line, s.cursor_row(), s.cursor_col()};
}
std::string differences(const SheetMoment& got, const SheetMoment& want) {
  std::ostringstream out;
  if (got.calc != want.calc) out << "calculation text differs; ";
  if (got.display != want.display) out << "display text differs; ";
  if (got.top != want.top) out << "top line " << got.top << " not " << want.top << "; ";
  if (got.row != want.row || got.col != want.col)
    out << "cursor " << got.row << "," << got.col << " not " << want.row << "," << want.col << "; ";
  return out.str();
}

class UndoOfEveryCommand : public ::testing::TestWithParam<WayOfRun> {};

TEST_P(UndoOfEveryCommand, GivesBackTheMomentBeforeAndRedoTheMomentAfter) {
  const CommandRun& run = *GetParam().run;
  const Way way = GetParam().way;
  const editor::Command& c = editor::command(run.id);
  TempDir dir;
  const std::vector<Place> undo_places = {
      {"row 2, column 1", {key::Home}},
      {"row 12, column 80 (a row end)", cell_keys(12, 80)},
      {"row 24, column 1", cell_keys(24, 1)},
      {"row 24, column 80", {key::End}},
  };
  int changing_runs = 0;
  for (const Place& blocks : {block_states()[0], block_states()[1]})
    for (const Place& place : undo_places) {
      const std::string context = std::string(place.name) + ", " + blocks.name;
      std::remove(dir.file("neu.wez").c_str());
      dir.write_sheet("b.wez", "2+2=");
      dir.write_sheet("weg.wez", "2+2=");
      Scenario s;
      sheet_fixture(s.in(dir));
      // The two commands that put in what an earlier one took: a merge's texts, the clipboard.
      if (run.id == CommandId::CopyRow) s.key(key::AltF(3)).type("b.wez\r");
      if (std::string(run.name) == "BlockEinfuegen")
        press(s, joined(block_states()[1].keys, {key::CtrlF(2), key::Down, key::Down, key::Enter}));
      press(s, blocks.keys);
      press(s, place.keys);
      s.run();
      const SheetMoment before = moment_of(s);
      const auto file_before = s.program.ed.file.name;
      start(s, c, way);
      press(s, way == Way::Menu && run.menu_finish ? *run.menu_finish : run.finish);
      s.run();
      ASSERT_FALSE(s.ended()) << context;
      const SheetMoment after = moment_of(s);
      const auto file_after = s.program.ed.file.name;
      if (after.calc == before.calc && after.display == before.display) continue;
      ++changing_runs;
      const int bells = s.bells();
      s.key("\x1A").run();
      EXPECT_EQ(differences(moment_of(s), before), "") << "undo, " << context;
      EXPECT_EQ(s.program.ed.file.name, file_before) << "undo, " << context;
      s.key("\x19").run();
      EXPECT_EQ(differences(moment_of(s), after), "") << "redo, " << context;
      EXPECT_EQ(s.program.ed.file.name, file_after) << "redo, " << context;
      EXPECT_EQ(s.bells(), bells) << context;
      // What the screen shows is the display text again: results and all.
      for (int r = 2; r <= 24; ++r)
        EXPECT_EQ(s.row(r), s.display(session::cell_position(r, 1, after.top), 80))
            << "row " << r << ", " << context;
    }
  // Every command of the table here changes the sheet somewhere (a block command with a block).
  EXPECT_GT(changing_runs, 0) << "the command changed the sheet nowhere";
}

std::vector<WayOfRun> ways_of_changing_runs() {
  std::vector<WayOfRun> out;
  for (const CommandRun& run : kRuns) {
    if (run.reach == Reach::Nothing || run.id == CommandId::Undo) continue;
    const editor::Command& c = editor::command(run.id);
    if (c.key != 0) out.push_back({&run, Way::Key});
    if (c.menu.menu != 0) out.push_back({&run, Way::Menu});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, UndoOfEveryCommand, ::testing::ValuesIn(ways_of_changing_runs()),
                         [](const ::testing::TestParamInfo<WayOfRun>& info) {
                           return std::string(info.param.run->name) +
                                  (info.param.way == Way::Key ? "ByKey" : "ByMenu");
                         });

}  // namespace
}  // namespace weza::test
