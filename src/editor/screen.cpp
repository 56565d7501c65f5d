// The sheet window, the header bar and status line, the line number, scrolling down, the new
// sheet and the welcome screen.
#include "core/cp437.hpp"
#include "editor/program.hpp"
#include "sheet/sheet_format.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

namespace {
constexpr auto kStatusText =
    "  MENÜ MIT ALT+F1 AUFRUFEN  -  KURZTASTENHILFE MIT ALT+H  -  RUNDEN IST "_cp437;
}  // namespace

void Program::redraw_sheet() {
  const Text& display = ed.sheet.display();
  for (int r = 2; r <= kRowCount - 1; ++r) {
    const int from = (r - 2 + ed.window.top_line) * kColumnCount + 1;
    Text row = mid(display, from, kColumnCount);
    row.resize(kColumnCount, ' ');
    uilib::fast_print(m.video, {Row{r}, Col{1}}, row, 15);
  }
  paint_block_highlight();
  m.console.locate({Row{kRowCount - 1}, Col{ed.cursor.col}});
}

// Painting the bars also ends ALT+F's hiding: the flag tells whether the bars are off the
// screen, so that ALT+R keeps the status line true once the bars are back.
void Program::redraw_bars() {
  ed.modes.bars_hidden = false;
  auto& con = m.console;
  con.color(15, 3);
  con.locate({Row{25}, Col{1}});
  con.print(kStatusText);
  if (ed.options.rounding == engine::Rounding::Off) {
    con.print("AUS     ");
  } else {
    con.color(0, 3);
    con.print("AN      ");
  }
  con.color(15, 3);
  con.locate({Row{1}, Col{1}});
  con.print(header_bar_text());
  if (ed.options.wegdruck == engine::StepPrinting::On) {
    const HeaderWord& word = command(CommandId::Wegdruck).header;  // shown on while it is on
    con.color(0, 3);
    con.locate({Row{1}, Col{word.col}});
    con.print(word.word);
  }
  con.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  con.color(15, 1);
}

void Program::show_line_number() {
  auto& con = m.console;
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
  if (ed.dispatch.from_header_bar) con.locate({Row{2}, Col{1}});
}

Next Program::scroll_down() {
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

void Program::remember_screen_at_key() {
  at_key_.cells = m.video.cells();
  at_key_.cursor = ed.cursor.at();
  at_key_.file_name = ed.file.name;
  at_key_.merge_pending = ed.merge.pending;
  at_key_.sheet_unchanged = true;
}

ScreenPos Program::user_cell() const {
  const auto [row, col] = at_key_.cursor;
  if (row >= 2 && row <= kRowCount - 1 && col >= 1 && col <= kColumnCount)
    return {Row{row}, Col{col}};
  return {Row{2}, Col{1}};
}

void Program::place_cursor_on_sheet(ScreenPos cell) {
  m.console.color(15, 1);
  m.console.locate(cell, platform::CursorVisibility::Shown);
  show_line_number();
}

Next Program::back_to_sheet() {
  redraw_bars();
  redraw_sheet();
  place_cursor_on_sheet(user_cell());
  return Next::MainLoop;
}

Next Program::screen_as_at_key() {
  if (!at_key_.sheet_unchanged) return back_to_sheet();
  for (int i = 0; i < platform::VideoPage::kCells; ++i) m.video.cell(i) = at_key_.cells[i];
  // The bars again: they may have been hidden (ALT+F) or carry a header-bar highlight.
  redraw_bars();
  place_cursor_on_sheet(user_cell());
  return Next::MainLoop;
}

void Program::restore_file_state_at_key() {
  ed.file.name = at_key_.file_name;
  ed.merge.pending = at_key_.merge_pending;
}

void Program::sheet_replaced() {
  at_key_.sheet_unchanged = false;
}

void Program::blank_sheet_is_at_key() {
  at_key_.sheet_unchanged = false;
  at_key_.file_name = ed.file.name;
  at_key_.merge_pending = false;
}

Next Program::new_sheet() {
  sheet_replaced();
  ed.window.sheet_depth = 24;
  ed.window.top_line = 1;
  calc->reset_for_new_sheet();
  ed.merge.pending = false;
  ed.file.scroll_counter = 0;
  ed.modes.next_brace = session::Brace::Open;
  m.console.cls();
  ed.sheet.assign(blanks(kSheetCells), blanks(kSheetCells));
  ed.sheet.result = blanks(kSheetCells);
  redraw_bars();
  m.console.locate({Row{2}, Col{1}}, platform::CursorVisibility::Shown);
  calc->set_previous_task_end(0);
  return Next::MainLoopStart;
}

void Program::welcome_screen() {
  auto& con = m.console;
  con.cls();
  con.color(15);
  const Text rule(55, static_cast<char>(0xCD));
  con.locate({Row{1}, Col{11}});
  con.print("╔"_cp437.str() + rule + "╗"_cp437.str() + "    ");
  con.locate({Row{2}, Col{11}});
  con.print("║"_cp437.str() + blanks(55) + "║"_cp437.str() + "    ");
  con.locate({Row{3}, Col{11}});
  con.print("╚"_cp437.str() + rule + "╝"_cp437.str() + "    ");
  const struct {
    int row;
    std::string_view text;
  } lines[] = {
      {5, "W E Z  wünscht einen guten Tag !"_cp437},
      {8, "Nach einem Tastendruck erscheint ein weitgehend"_cp437},
      {9, "freier Bildschirm. Dort können Sie ihre Eingaben"_cp437},
      {10, "machen zB.    12.5 * 3.45 + (-2.1 / 5) ="_cp437},
      {11, "Beenden Sie immer mit einem Gleichheitszeichen."_cp437},
      {12, "Dann bestätigen Sie RECHNEN oder drücken  F1"_cp437},
      {15, "Viele Aufgaben können gleichzeitig berechnet werden."_cp437},
  };
  for (const auto& l : lines) {
    con.locate({Row{l.row}, Col{11}});
    con.print(l.text);
  }
  con.locate({Row{20}, Col{30}});
  con.print("Viel Freude beim Rechnen !"_cp437);

  Text banner(edition.banner);
  while (banner.size() < 40) banner += banner;
  do {
    // The 0.2 s between frames end early when a key comes, so the welcome screen answers at once.
    const double frame_start = m.clock.seconds_since_midnight();
    while (!m.keyboard.available()) {
      const double waited =
          platform::seconds_between(frame_start, m.clock.seconds_since_midnight());
      if (waited >= 0.1995) break;
      m.front.wait_for_input(static_cast<int>((0.2 - waited) * 1000.0 + 0.999));
    }
    if (m.keyboard.available()) break;
    con.locate({Row{2}, Col{67}}, platform::CursorVisibility::Hidden);
    con.print("║"_cp437.str() + blanks(9));
    con.locate({Row{2}, Col{12}});
    con.print(banner);
    banner = mid(banner, 2, 47) + left(banner, 8);
  } while (!m.keyboard.available());
  m.keyboard.poll();  // the key that ended the wait does not reach the sheet
}

}  // namespace weza::editor
