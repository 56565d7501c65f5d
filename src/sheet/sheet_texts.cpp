// The one door of the sheet texts (see sheet_texts.hpp).
#include "sheet/sheet_texts.hpp"

#include <algorithm>
#include <utility>

namespace weza::sheet {

SheetTexts::SheetTexts()
    : result(blanks(kNewSheetCells)),
      calc_(blanks(kNewSheetCells)),
      display_(blanks(kNewSheetCells)) {}

void SheetTexts::replace(int pos, int count, std::string_view calc_piece,
                         std::string_view display_piece) {
  const int size_before = size();
  pos = std::clamp(pos, 1, size_before + 1);
  count = std::clamp(count, 0, size_before - pos + 1);
  const std::size_t n = std::max(calc_piece.size(), display_piece.size());
  const auto at = static_cast<std::size_t>(pos - 1);
  const auto removed = static_cast<std::size_t>(count);
  Edit edit;
  if (listener_ != nullptr) {
    edit.pos = pos;
    edit.removed_calc = calc_.substr(at, removed);
    edit.removed_display = display_.substr(at, removed);
  }
  for (auto [text, piece] : {std::pair{&calc_, calc_piece}, std::pair{&display_, display_piece}}) {
    if (n == removed) {
      // The common case, a cell typed over: in place, without moving the rest of a long sheet.
      std::copy(piece.begin(), piece.end(), text->begin() + static_cast<std::ptrdiff_t>(at));
      std::fill_n(text->begin() + static_cast<std::ptrdiff_t>(at + piece.size()), n - piece.size(),
                  ' ');
    } else {
      text->replace(at, removed, piece);
      text->insert(at + piece.size(), n - piece.size(), ' ');
    }
  }
  note_change(pos, count, static_cast<int>(n), size_before);
  if (listener_ != nullptr) {
    edit.inserted_calc = calc_.substr(at, n);
    edit.inserted_display = display_.substr(at, n);
    listener_->edited(edit);
  }
}

void SheetTexts::note_change(int pos, int removed, int inserted, int size_before) {
  if (removed == 0 && inserted == 0) return;
  const int last = removed == inserted ? pos + inserted - 1 : std::max(size_before, size());
  changed_.first = changed_.empty() ? pos : std::min(changed_.first, pos);
  changed_.last = std::max(changed_.last, last);
}

void SheetTexts::overwrite(int pos, std::string_view calc_piece, std::string_view display_piece) {
  // Cells before position 1 and behind the end are not written.
  const int skip = pos < 1 ? 1 - pos : 0;
  pos += skip;
  const int room = std::max(0, size() - pos + 1);
  const auto cut = [&](std::string_view piece) {
    piece.remove_prefix(std::min(piece.size(), static_cast<std::size_t>(skip)));
    return piece.substr(0, static_cast<std::size_t>(room));
  };
  calc_piece = cut(calc_piece);
  display_piece = cut(display_piece);
  const int n = static_cast<int>(std::max(calc_piece.size(), display_piece.size()));
  // A piece shorter than the other leaves the rest of its text's cells as they were.
  Text calc_cells = mid(calc_, pos, n), display_cells = mid(display_, pos, n);
  std::copy(calc_piece.begin(), calc_piece.end(), calc_cells.begin());
  std::copy(display_piece.begin(), display_piece.end(), display_cells.begin());
  replace(pos, n, calc_cells, display_cells);
}

void SheetTexts::overwrite_display(int pos, std::string_view display_piece) {
  overwrite(pos, {}, display_piece);
}

void SheetTexts::paste(int pos, std::string_view calc_piece, std::string_view display_piece) {
  if (pos - 1 > size()) append_blanks(pos - 1 - size());
  const int n = static_cast<int>(std::max(calc_piece.size(), display_piece.size()));
  replace(pos, n, calc_piece, display_piece);
}

void SheetTexts::type(int pos, std::string_view text) {
  const int last = pos + std::max(len(text), 1) - 1;
  if (last > size()) {
    const int cells = (last + kSheetColumns - 1) / kSheetColumns * kSheetColumns;
    append_blanks(cells - size());
  }
  Text calc_cells = mid(calc_, pos, len(text)), display_cells = mid(display_, pos, len(text));
  for (std::size_t k = 0; k < text.size(); ++k) {
    const TypedCell typed = typed_cell(text[k]);
    display_cells[k] = typed.display;
    if (typed.calc) calc_cells[k] = *typed.calc;
  }
  replace(pos, len(text), calc_cells, display_cells);
}

void SheetTexts::append_blanks(int count) {
  if (count <= 0) return;
  const Text cells = blanks(count);
  replace(size() + 1, 0, cells, cells);
}

void SheetTexts::assign(Text calc, Text display) {
  const std::size_t n = std::max(calc.size(), display.size());
  calc.resize(n, ' ');
  display.resize(n, ' ');
  replace(1, size(), calc, display);
}

}  // namespace weza::sheet
