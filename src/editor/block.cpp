// Block editing: CTRL+F1 marks the first and last cell of a block, CTRL+F2 cuts, pastes, copies
// or removes it, in both sheet texts alike, with one clipboard for each.
#include "core/cp437.hpp"
#include "editor/block_clipboard.hpp"
#include "editor/program.hpp"
#include "menus/pulldown.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

Next Program::mark_block() {
  const int p = cursor_cell();
  if (ed.mark.state == MarkState::FirstCell) {
    ed.mark.end = p + 1;
    if (ed.mark.end < ed.mark.start) std::swap(ed.mark.start, ed.mark.end);
    ed.mark.text = mid(ed.sheet.display(), ed.mark.start - 1, ed.mark.end - ed.mark.start + 1);
    put_block_on_clipboard(m.front, ed.mark.text, ed.mark.start - 1);
    ed.mark.state = MarkState::Block;
    redraw_sheet();
    place_cursor_on_sheet(user_cell());  // redraw sheet leaves the cursor on row 24
    return Next::MainLoop;
  }
  if (ed.mark.state == MarkState::None) {
    ed.mark.state = MarkState::FirstCell;
    ed.mark.start = p + 1;
    m.console.color(15, 3);
    const unsigned char under = char_at(ed.sheet.display(), p);
    m.console.print(std::string(1, static_cast<char>(under == 0 ? ' ' : under)));
    m.console.color(15, 1);
    return Next::MainLoop;
  }
  ed.mark.state = MarkState::None;  // the marked text stays; the block commands still act on it
  return Next::MainLoop;
}

// Blocks that end after position 1920 but start before sheet line 25 are not highlighted, as
// before: the highlight is only a hint, and the block commands act on the block all the same.
void Program::paint_block_highlight() {
  if (ed.mark.state != MarkState::Block) return;
  const int first = ed.mark.start - 1, last = ed.mark.end - 1;
  const int first_line = (first - 1) / kColumnCount;
  if (!(last <= 1920 || first_line >= 25)) return;
  int row = first_line - ed.window.top_line + 2;
  int col = (first - 1) % kColumnCount + 1;
  for (char ch : ed.mark.text) {
    if (row >= 2 && row <= kRowCount - 1)
      m.video.at({Row{row}, Col{col}}) = platform::Cell{static_cast<std::uint8_t>(ch), 0x3F};
    if (++col > kColumnCount) {
      col = 1;
      ++row;
    }
  }
  m.console.color(15, 1);
  ed.mark.state = MarkState::None;
}

Next Program::block_menu() {
  const int p = cursor_cell();
  menus::clear_for_menu(m);
  int menu = 1, item = 1;
  menus::run_menu(
      lib, "   Bearbeiten      Zurück "_cp437,
      {"   Ausschneiden   #   Einfügen  #   Kopieren #   Pressen #"_cp437, "   Zurück   #"_cp437},
      menu, item, "\r");
  const bool known = (menu == 1 && item >= 1 && item <= 4) || (menu == 2 && item == 1);
  if (!known || menu == 2) return screen_as_at_key();  // Zurück: nothing changed
  const bool block_exists = !(ed.mark.text.empty() || ed.mark.text == " ");
  if (block_exists && menu == 1) {
    const int s = ed.mark.start - 1, n = ed.mark.end - ed.mark.start + 1;
    sheet::SheetTexts& texts = ed.sheet;
    const auto take_block = [&] {
      ed.mark.block_text = mid(texts.display(), s, n);
      ed.mark.block_calc_text = mid(texts.calc(), s, n);
    };
    switch (item) {
      case 1:  // Ausschneiden: the block's cells become blank; nothing moves
        take_block();
        put_block_on_clipboard(m.front, ed.mark.block_text, s);
        texts.replace(s, n, blanks(n), blanks(n));
        break;
      case 3:  // Kopieren: take the block, then paste it at the cursor at once
        take_block();
        put_block_on_clipboard(m.front, ed.mark.block_text, s);
        [[fallthrough]];
      case 2:  // Einfügen: the clipboard overwrites the cells from the cursor on
        texts.paste(p, ed.mark.block_calc_text, ed.mark.block_text);
        break;
      case 4:  // Pressen: the block is removed and the rest moves left
        take_block();
        texts.replace(s, n, {}, {});
        texts.append_blanks(n);
        break;
      default:
        break;
    }
  }
  return back_to_sheet();  // with the block highlight while the block is still marked
}

}  // namespace weza::editor
