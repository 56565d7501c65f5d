// The header bar on row 1: highlighting a word with Right/Left, running the word's command with
// Enter. There is no menu state: the bar is cursor row 1, and Enter decides by the column alone.
#include "editor/program.hpp"

namespace weza::editor {

namespace {

enum class HeaderItem {
  None,
  Rechnen,
  Speichern,
  Laden,
  Bang,
  Neu,
  Query,
  Rund,
  Einh,
  Wegdruck,
  Hilfe,
  Druck
};

struct ItemPlace {
  HeaderItem item;
  const char* word;
  int word_col;
};

constexpr ItemPlace kWords[] = {
    {HeaderItem::Rechnen, "RECHNEN", 2},    {HeaderItem::Speichern, "SPEICHERN", 10},
    {HeaderItem::Laden, "LADEN", 20},       {HeaderItem::Bang, "!", 27},
    {HeaderItem::Neu, "NEU", 30},           {HeaderItem::Query, "?", 35},
    {HeaderItem::Rund, "RUND", 38},         {HeaderItem::Einh, "EINH", 43},
    {HeaderItem::Wegdruck, "WEGDRUCK", 48}, {HeaderItem::Hilfe, "HILFE", 57},
    {HeaderItem::Druck, "DRUCK", 63},
};

struct Range {
  int from, to;
  HeaderItem item;
  int cursor;  // where the cursor goes when the step highlights the item
};

// Column ranges of the three operations; a column in none of them highlights or runs nothing.
constexpr Range kEnterRanges[] = {
    {1, 9, HeaderItem::Rechnen, 0},     {69, 80, HeaderItem::Rechnen, 0},
    {10, 19, HeaderItem::Speichern, 0}, {20, 25, HeaderItem::Laden, 0},
    {26, 29, HeaderItem::Bang, 0},      {30, 33, HeaderItem::Neu, 0},
    {34, 37, HeaderItem::Query, 0},     {38, 42, HeaderItem::Rund, 0},
    {43, 47, HeaderItem::Einh, 0},      {48, 56, HeaderItem::Wegdruck, 0},
    {57, 62, HeaderItem::Hilfe, 0},     {63, 68, HeaderItem::Druck, 0},
};
constexpr Range kRightRanges[] = {
    {1, 9, HeaderItem::Rechnen, 9},      {69, 80, HeaderItem::Rechnen, 9},
    {10, 19, HeaderItem::Speichern, 19}, {20, 24, HeaderItem::Laden, 24},
    {25, 28, HeaderItem::Bang, 28},      {29, 33, HeaderItem::Neu, 33},
    {34, 36, HeaderItem::Query, 36},     {37, 41, HeaderItem::Rund, 41},
    {42, 47, HeaderItem::Einh, 47},      {48, 56, HeaderItem::Wegdruck, 56},
    {57, 61, HeaderItem::Hilfe, 61},     {63, 68, HeaderItem::Druck, 68},
};
constexpr Range kLeftRanges[] = {
    {1, 9, HeaderItem::Rechnen, 9},     {10, 18, HeaderItem::Speichern, 15},
    {20, 24, HeaderItem::Laden, 20},    {26, 28, HeaderItem::Bang, 27},
    {30, 33, HeaderItem::Neu, 30},      {34, 36, HeaderItem::Query, 36},
    {38, 41, HeaderItem::Rund, 41},     {43, 46, HeaderItem::Einh, 46},
    {48, 56, HeaderItem::Wegdruck, 52}, {57, 61, HeaderItem::Hilfe, 61},
    {63, 68, HeaderItem::Druck, 68},    {69, 80, HeaderItem::Druck, 68},
};

template <std::size_t N>
const Range* find_range(const Range (&ranges)[N], int col) {
  for (const Range& r : ranges)
    if (col >= r.from && col <= r.to) return &r;
  return nullptr;
}

const ItemPlace& place_of(HeaderItem item) {
  for (const ItemPlace& p : kWords)
    if (p.item == item) return p;
  return kWords[0];
}

}  // namespace

template <std::size_t N>
static Next highlight_by(Program& p, const Range (&ranges)[N]) {
  auto& con = p.m.console;
  p.redraw_bars();
  con.color(15, 3);
  con.locate({Row{1}, Col{76}});
  con.print("0");
  con.locate({Row{p.ed.cursor_row}, Col{p.ed.cursor_col}}, false);
  con.color(4, 3);
  const Range* r = find_range(ranges, p.ed.cursor_col);
  if (r == nullptr) return Next::MainLoop;
  const ItemPlace& place = place_of(r->item);
  con.locate({Row{1}, Col{place.word_col}});
  con.print(place.word);
  con.color(15, 1);
  con.locate({Row{p.ed.cursor_row}, Col{r->cursor}}, false);
  return Next::MainLoop;
}

Next Program::header_highlight() {
  return highlight_by(*this, kRightRanges);
}

Next Program::header_left_step() {
  return highlight_by(*this, kLeftRanges);
}

Next Program::enter_header_bar() {
  ed.cursor_row = 1;
  ed.cursor_col = 1;
  m.console.locate({Row{1}, Col{1}});
  return header_highlight();
}

Next Program::header_command() {
  ed.header_flag = 1;
  const int col = ed.cursor_col;
  m.console.locate({Row{2}, Col{1}});
  const Range* r = find_range(kEnterRanges, col);
  if (r == nullptr) return Next::MainLoop;
  switch (r->item) {
    case HeaderItem::Rechnen:
      return start_calculation_pass();
    case HeaderItem::Speichern:
      return save_command();
    case HeaderItem::Laden:
      return load_command();
    case HeaderItem::Bang:
      return ask_placeholder('!');
    case HeaderItem::Neu:
      return new_sheet_command();
    case HeaderItem::Query:
      return ask_placeholder('?');
    case HeaderItem::Rund:
      return toggle_rounding();
    case HeaderItem::Einh:
      return ask_unit();
    case HeaderItem::Wegdruck:
      return toggle_wegdruck();
    case HeaderItem::Hilfe:
      return help_browser();
    case HeaderItem::Druck:
      redraw_bars();
      print_sheet();
      return back_to_sheet();  // the line number field still shows the header row's 0
    case HeaderItem::None:
      break;
  }
  return Next::MainLoop;
}

}  // namespace weza::editor
