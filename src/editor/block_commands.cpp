// Block editing (see block_commands.hpp).
#include "editor/block_commands.hpp"

#include <algorithm>

#include "core/cp437.hpp"
#include "editor/block_clipboard.hpp"
#include "menus/pulldown.hpp"
#include "uilib/windows.hpp"

namespace weza::editor {

using namespace weza::literals;

Next BlockCommands::mark_block() {
  auto& ed = c_.ed;
  const int p = cursor_cell(ed);
  if (ed.mark.state == MarkState::FirstCell) {
    ed.mark.start = std::min(ed.mark.first_cell, p + 1);
    ed.mark.end = std::max(ed.mark.first_cell, p + 1);
    ed.mark.text = mid(ed.sheet.display(), ed.mark.start - 1, ed.mark.end - ed.mark.start + 1);
    put_block_on_clipboard(c_.m.front, ed.mark.text, ed.mark.start - 1);
    ed.mark.state = MarkState::Block;
    c_.screen.redraw_sheet();
    c_.screen.place_cursor_on_sheet(
        c_.screen.user_cell());  // redraw sheet leaves the cursor on row 24
    return Next::MainLoop;
  }
  if (ed.mark.state == MarkState::None) {
    ed.mark.state = MarkState::FirstCell;
    ed.mark.first_cell = p + 1;  // the last completed block stays what the block menu acts on
    c_.m.console.color(15, 3);
    const unsigned char under = char_at(ed.sheet.display(), p);
    c_.m.console.print(std::string(1, static_cast<char>(under == 0 ? ' ' : under)));
    c_.m.console.color(15, 1);
    // The mark moves the cursor on by one cell, as a typed character does: from column 80 to
    // the next row (its number shown), from row 24, column 80 with the window down a line.
    if (c_.m.console.row() != ed.cursor.row) {
      c_.screen.show_line_number();
      c_.screen.scroll_to_cursor();
    }
    return Next::MainLoop;
  }
  ed.mark.state = MarkState::None;  // the marked text stays; the block commands still act on it
  return Next::MainLoop;
}

// The menu acts on the last completed block, also while the first cell of a new one is marked:
// that block is the one whose text went to the clipboard and whose highlight the user saw, and
// its length is taken from its own two ends. The half-marked block stays begun; the next CTRL+F1
// completes it.
Next BlockCommands::block_menu() {
  auto& ed = c_.ed;
  const int p = cursor_cell(ed);
  menus::clear_for_menu(c_.m);
  int menu = 1, item = 1;
  menus::run_menu(
      c_.lib, "   Bearbeiten      Zurück "_cp437,
      {"   Ausschneiden   #   Einfügen  #   Kopieren #   Pressen #"_cp437, "   Zurück   #"_cp437},
      menu, item, "\r");
  const bool known = (menu == 1 && item >= 1 && item <= 4) || (menu == 2 && item == 1);
  if (!known || menu == 2) return c_.screen.screen_as_at_key();  // Zurück: nothing changed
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
        put_block_on_clipboard(c_.m.front, ed.mark.block_text, s);
        texts.replace(s, n, blanks(n), blanks(n));
        break;
      case 3:  // Kopieren: take the block, then paste it at the cursor at once
        take_block();
        put_block_on_clipboard(c_.m.front, ed.mark.block_text, s);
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
  return c_.screen.back_to_sheet();  // with the block highlight while the block is still marked
}

}  // namespace weza::editor
