// The header bar on row 1: highlighting a word with Right/Left, running the word's command with
// Enter; the words and their commands are rows of the command table. There is no menu state: the
// bar is cursor row 1, and Enter decides by the column alone.
#include "editor/program.hpp"

namespace weza::editor {

namespace {

struct Range {
  int from, to;
  CommandId item;
  int cursor;  // where the cursor goes when the step highlights the item
};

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

template <std::size_t N>
const Range* find_range(const Range (&ranges)[N], int col) {
  for (const Range& r : ranges)
    if (col >= r.from && col <= r.to) return &r;
  return nullptr;
}

}  // namespace

template <std::size_t N>
static Next highlight_by(Program& p, const Range (&ranges)[N]) {
  auto& con = p.m.console;
  p.redraw_bars();
  con.color(15, 3);
  con.locate({Row{1}, Col{76}});
  con.print("0");
  con.locate(p.ed.cursor.at(), platform::CursorVisibility::Hidden);
  con.color(4, 3);
  const Range* r = find_range(ranges, p.ed.cursor.col);
  if (r == nullptr) return Next::MainLoop;
  const HeaderWord& word = command(r->item).header;
  con.locate({Row{1}, Col{word.col}});
  con.print(word.word);
  con.color(15, 1);
  con.locate({Row{p.ed.cursor.row}, Col{r->cursor}}, platform::CursorVisibility::Hidden);
  return Next::MainLoop;
}

Next Program::header_highlight() {
  return highlight_by(*this, kRightRanges);
}

Next Program::header_left_step() {
  return highlight_by(*this, kLeftRanges);
}

Next Program::enter_header_bar() {
  ed.cursor.row = 1;
  ed.cursor.col = 1;
  m.console.locate({Row{1}, Col{1}});
  return header_highlight();
}

Next Program::header_command() {
  ed.dispatch.from_header_bar = true;
  const int col = ed.cursor.col;
  m.console.locate({Row{2}, Col{1}});
  const Range* r = find_range(kEnterRanges, col);
  if (r == nullptr) return Next::MainLoop;
  return command(r->item).header_action()(*this);
}

Next Program::print_from_header() {
  redraw_bars();
  printing.print_sheet();
  return back_to_sheet();  // the line number field still shows the header row's 0
}

}  // namespace weza::editor
