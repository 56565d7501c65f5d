// The header bar's column ranges and highlight (see header_bar.hpp).
#include "editor/header_bar.hpp"

namespace weza::editor {

struct HeaderBar::Range {
  int from, to;
  CommandId item;
  int cursor;  // where the cursor goes when the step highlights the item
};

namespace {

using Range = HeaderBar::Range;

// Column ranges of the three operations; a column in none of them highlights or runs nothing.
constexpr Range kEnterRanges[] = {
    {1, 9, CommandId::Calculate, 0},
    {69, 80, CommandId::Calculate, 0},
    {10, 19, CommandId::Save, 0},
    {20, 25, CommandId::Load, 0},
    {26, 29, CommandId::PlaceholderBang, 0},
    {30, 33, CommandId::NewSheet, 0},
    {34, 37, CommandId::PlaceholderQuery, 0},
    {38, 42, CommandId::Rounding, 0},
    {43, 47, CommandId::Unit, 0},
    {48, 56, CommandId::Wegdruck, 0},
    {57, 62, CommandId::HelpBrowser, 0},
    {63, 68, CommandId::Print, 0},
};
constexpr Range kRightRanges[] = {
    {1, 9, CommandId::Calculate, 9},
    {69, 80, CommandId::Calculate, 9},
    {10, 19, CommandId::Save, 19},
    {20, 24, CommandId::Load, 24},
    {25, 28, CommandId::PlaceholderBang, 28},
    {29, 33, CommandId::NewSheet, 33},
    {34, 36, CommandId::PlaceholderQuery, 36},
    {37, 41, CommandId::Rounding, 41},
    {42, 47, CommandId::Unit, 47},
    {48, 56, CommandId::Wegdruck, 56},
    {57, 61, CommandId::HelpBrowser, 61},
    {63, 68, CommandId::Print, 68},
};
constexpr Range kLeftRanges[] = {
    {1, 9, CommandId::Calculate, 9},   {10, 18, CommandId::Save, 15},
    {20, 24, CommandId::Load, 20},     {26, 28, CommandId::PlaceholderBang, 27},
    {30, 33, CommandId::NewSheet, 30}, {34, 36, CommandId::PlaceholderQuery, 36},
    {38, 41, CommandId::Rounding, 41}, {43, 46, CommandId::Unit, 46},
    {48, 56, CommandId::Wegdruck, 52}, {57, 61, CommandId::HelpBrowser, 61},
    {63, 68, CommandId::Print, 68},    {69, 80, CommandId::Print, 68},
};

const Range* find_range(const Range* ranges, std::size_t count, int col) {
  for (std::size_t i = 0; i < count; ++i)
    if (col >= ranges[i].from && col <= ranges[i].to) return &ranges[i];
  return nullptr;
}

}  // namespace

Next HeaderBar::highlight_by(const Range* ranges, std::size_t count) {
  auto& con = c_.m.console;
  c_.screen.redraw_bars();
  // The line number field of the bar: 0, over the whole field, so that no digit of the line
  // the cursor came from stays beside it ("03" for line 23).
  con.color(15, 3);
  con.locate({Row{1}, Col{75}});
  con.print(" 0    ");
  con.locate(c_.ed.cursor.at(), platform::CursorVisibility::Hidden);
  con.color(4, 3);
  const Range* r = find_range(ranges, count, c_.ed.cursor.col);
  if (r == nullptr) return Next::MainLoop;
  const HeaderWordAt word = c_.word_of(r->item);
  con.locate({Row{1}, Col{word.col}});
  con.print(word.word);
  con.color(15, 1);
  con.locate({Row{c_.ed.cursor.row}, Col{r->cursor}}, platform::CursorVisibility::Hidden);
  return Next::MainLoop;
}

Next HeaderBar::highlight_right() {
  return highlight_by(kRightRanges, std::size(kRightRanges));
}

Next HeaderBar::highlight_left() {
  return highlight_by(kLeftRanges, std::size(kLeftRanges));
}

Next HeaderBar::enter() {
  c_.ed.cursor.row = 1;
  c_.ed.cursor.col = 1;
  c_.m.console.locate({Row{1}, Col{1}});
  return highlight_right();
}

std::optional<CommandId> HeaderBar::command_at(int col) const {
  const Range* r = find_range(kEnterRanges, std::size(kEnterRanges), col);
  if (r == nullptr) return std::nullopt;
  return r->item;
}

// DRUCK is ALT+F4 pressed on the sheet cell the cursor left for the bar: the sheet printed, the
// screen kept with its results, and the cursor back on that cell (the other words go on from
// row 2, column 1).
Next HeaderBar::print() {
  c_.printing.print_sheet();
  c_.ed.dispatch.from_header_bar = false;  // its line number is the cell's, not row 2's
  return c_.screen.screen_as_at_key_with_cursor_on(c_.screen.cell_left_for_the_bar());
}

}  // namespace weza::editor
