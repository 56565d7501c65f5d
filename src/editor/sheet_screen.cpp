// The sheet window, the bars, the line number, scrolling and the moment of the key (see
// sheet_screen.hpp).
#include "editor/sheet_screen.hpp"

#include <algorithm>

#include "core/cp437.hpp"
#include "sheet/sheet_format.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
constexpr auto kStatusText =
    "  MENÜ MIT ALT+F1 AUFRUFEN  -  KURZTASTENHILFE MIT ALT+H  -  RUNDEN IST "_cp437;
}  // namespace

bool is_yes(std::string_view answer) {
  return answer == "J" || answer == "j" || answer == "y" || answer == "Y";
}

void SheetScreen::redraw_sheet() {
  const Text& display = c_.ed.sheet.display();
  for (int r = 2; r <= kRowCount - 1; ++r) {
    const int from = (r - 2 + c_.ed.window.top_line) * kColumnCount + 1;
    Text row = mid(display, from, kColumnCount);
    row.resize(kColumnCount, ' ');
    uilib::fast_print(c_.m.video, {Row{r}, Col{1}}, row, 15);
  }
  paint_block_highlight();
  c_.m.console.locate({Row{kRowCount - 1}, Col{c_.ed.cursor.col}});
}

// Blocks that end after position 1920 but start before sheet line 25 are not highlighted, as
// before: the highlight is only a hint, and the block commands act on the block all the same.
// A block being marked keeps its first cell marked through every redraw, so that the next
// CTRL+F1, which completes it, never starts from a cell the screen no longer shows.
void SheetScreen::paint_block_highlight() {
  auto& mark = c_.ed.mark;
  if (mark.state == MarkState::FirstCell) {
    const int row = sheet::line_of(mark.first_cell - 1) - c_.ed.window.top_line + 2;
    if (row >= 2 && row <= kRowCount - 1)
      c_.m.video.at({Row{row}, Col{sheet::column_of(mark.first_cell - 1)}}).attr = 0x3F;
    return;
  }
  if (mark.state != MarkState::Block) return;
  const int first = mark.start - 1, last = mark.end - 1;
  const int first_line = sheet::line_of(first);
  if (!(last <= 1920 || first_line >= 25)) return;
  int row = first_line - c_.ed.window.top_line + 2;
  int col = sheet::column_of(first);
  for (char ch : mark.text) {
    if (row >= 2 && row <= kRowCount - 1)
      c_.m.video.at({Row{row}, Col{col}}) = platform::Cell{static_cast<std::uint8_t>(ch), 0x3F};
    if (++col > kColumnCount) {
      col = 1;
      ++row;
    }
  }
  c_.m.console.color(15, 1);
  mark.state = MarkState::None;
}

// The flag tells whether the bars are off the screen, so that ALT+R keeps the status line true
// once the bars are back.
void SheetScreen::redraw_bars() {
  c_.ed.modes.bars_hidden = false;
  auto& con = c_.m.console;
  con.color(15, 3);
  con.locate({Row{25}, Col{1}});
  con.print(kStatusText);
  if (c_.ed.options.rounding == engine::Rounding::Off) {
    con.print("AUS     ");
  } else {
    con.color(0, 3);
    con.print("AN      ");
  }
  con.color(15, 3);
  con.locate({Row{1}, Col{1}});
  con.print(c_.header_text);
  if (c_.ed.options.wegdruck == engine::StepPrinting::On) {
    con.color(0, 3);
    con.locate({Row{1}, Col{c_.wegdruck_word.col}});
    con.print(c_.wegdruck_word.word);
  }
  con.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  con.color(15, 1);
}

// After a header word the cursor goes on from row 2, column 1, and the number shown is that
// row's, not the one of the place the command left the cursor.
void SheetScreen::show_line_number() {
  auto& con = c_.m.console;
  auto& ed = c_.ed;
  if (ed.dispatch.from_header_bar) con.locate({Row{2}, Col{1}});
  ed.cursor.row = con.row();
  ed.cursor.col = con.col();
  con.color(15, 3);
  con.locate({Row{1}, Col{75}});
  con.print("      ");
  con.locate({Row{1}, Col{75}});
  const int line = ed.cursor.row + ed.window.top_line - 2;
  con.print((line < 0 ? "-" : " ") + std::to_string(line < 0 ? -line : line) + " ");
  con.locate(ed.cursor.at());
  con.color(15, 1);
}

Next SheetScreen::scroll_down() {
  auto& ed = c_.ed;
  if (ed.cursor.row + ed.window.top_line - 1 > ed.window.sheet_depth) ed.window.sheet_depth += 1;
  ed.window.top_line += 1;
  // Only the calculation text's length is tested; the result text is not grown.
  if (kColumnCount * ed.window.sheet_depth > len(ed.sheet.calc())) {
    ed.sheet.append_blanks(kColumnCount);
  }
  // The counter is 16 bits in the sheet file: it stops at the limit, so the file loads again.
  ed.file.scroll_counter = sheet::counted_up(ed.file.scroll_counter);
  redraw_sheet();
  return Next::MainLoop;
}

void SheetScreen::show_new_sheet() {
  c_.m.console.cls();
  redraw_bars();
  c_.m.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
}

void SheetScreen::remember_screen_at_key() {
  // Every key takes the screen: only the rows written since the last time are copied.
  const platform::VideoPage& video = c_.m.video;
  constexpr int kCols = platform::VideoPage::kCols;
  for (int row = 1; row <= platform::VideoPage::kRows; ++row)
    if (video.written_since(at_key_.look, row))
      std::copy_n(&video.cell((row - 1) * kCols), kCols,
                  &at_key_.cells[static_cast<std::size_t>((row - 1) * kCols)]);
  at_key_.look = video.look();
  at_key_.cursor = c_.ed.cursor.at();
  if (cursor_row_kind(c_.ed.cursor.row) != CursorRow::HeaderBar)
    at_key_.sheet_cursor = at_key_.cursor;
  at_key_.file_name = c_.ed.file.name;
  at_key_.merge_pending = c_.ed.merge.pending;
  at_key_.sheet_unchanged = true;
}

ScreenPos SheetScreen::user_cell() const {
  // A header word goes on from row 2, column 1 (its line number shown for that row).
  if (c_.ed.dispatch.from_header_bar) return {Row{2}, Col{1}};
  return at_key_.cursor;
}

ScreenPos SheetScreen::cell_left_for_the_bar() const {
  return at_key_.sheet_cursor;
}

bool SheetScreen::bring_cursor_cell_into_window() {
  auto& cursor = c_.ed.cursor;
  if (cursor_row_kind(at_key_.cursor.row) == CursorRow::HeaderBar) return false;
  switch (cursor_row_kind(cursor.row)) {
    case CursorRow::Window:
      return true;
    case CursorRow::HeaderBar:
      return false;
    case CursorRow::BelowWindow:
      break;
  }
  scroll_to_cursor();
  // From here the scrolled screen is the one a command that changes nothing gives back.
  remember_screen_at_key();
  return true;
}

void SheetScreen::restore_screen_at_key() {
  for (int i = 0; i < platform::VideoPage::kCells; ++i) c_.m.video.cell(i) = at_key_.cells[i];
  c_.ed.cursor = {at_key_.cursor.row, at_key_.cursor.col};
  c_.m.console.locate(at_key_.cursor, platform::CursorVisibility::Shown);
}

void SheetScreen::scroll_to_cursor() {
  auto& cursor = c_.ed.cursor;
  if (cursor.row < kRowCount) return;
  while (cursor.row >= kRowCount) {
    const int below = cursor.row - kRowCount;  // rows below row 25 still to come into view
    cursor.row = kRowCount;                    // scroll down measures the sheet from row 25
    scroll_down();
    cursor.row = kRowCount - 1 + below;
  }
  place_cursor_on_sheet(cursor.at());
}

void SheetScreen::place_cursor_on_sheet(ScreenPos cell) {
  c_.m.console.color(15, 1);
  c_.m.console.locate(cell, platform::CursorVisibility::Shown);
  show_line_number();
}

Next SheetScreen::back_to_sheet() {
  redraw_bars();
  redraw_sheet();
  place_cursor_on_sheet(user_cell());
  return Next::MainLoop;
}

Next SheetScreen::screen_as_at_key() {
  return screen_as_at_key_with_cursor_on(user_cell());
}

Next SheetScreen::screen_as_at_key_with_cursor_on(ScreenPos cell) {
  if (!at_key_.sheet_unchanged) return back_to_sheet();
  for (int i = 0; i < platform::VideoPage::kCells; ++i) c_.m.video.cell(i) = at_key_.cells[i];
  // The bars again: they may have been hidden (ALT+F) or carry a header-bar highlight.
  redraw_bars();
  place_cursor_on_sheet(cell);
  return Next::MainLoop;
}

void SheetScreen::restore_file_state_at_key() {
  c_.ed.file.name = at_key_.file_name;
  c_.ed.merge.pending = at_key_.merge_pending;
}

void SheetScreen::sheet_replaced() {
  at_key_.sheet_unchanged = false;
}

void SheetScreen::blank_sheet_is_at_key() {
  at_key_.sheet_unchanged = false;
  at_key_.file_name = c_.ed.file.name;
  at_key_.merge_pending = false;
}

void SheetScreen::clear_bottom_rows() {
  auto& con = c_.m.console;
  con.locate({Row{23}, Col{1}});
  con.print(blanks(79), platform::LineEnd::Follows);
  con.locate({Row{24}, Col{1}});
  con.print(blanks(79));
}

bool SheetScreen::yes_no_question(std::string_view question) {
  clear_bottom_rows();
  c_.m.console.locate({Row{23}, Col{10}});
  const std::string answer = c_.m.console.input_text(std::string(question) + "? ");
  c_.m.console.locate({Row{2}, Col{1}});
  return is_yes(answer);
}

Next SheetScreen::answered_no() {
  redraw_sheet();
  redraw_bars();
  return Next::FindNextTask;
}

}  // namespace weza::editor
