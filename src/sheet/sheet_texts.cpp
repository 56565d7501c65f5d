// The one door of the sheet texts (see sheet_texts.hpp).
#include "sheet/sheet_texts.hpp"

#include <algorithm>
#include <utility>

namespace weza::sheet {

SheetTexts::SheetTexts()
    : calc_(blanks(kNewSheetCells)),
      display_(blanks(kNewSheetCells)),
      result_(blanks(kNewSheetCells)) {}

void SheetTexts::replace(int pos, int count, std::string_view calc_piece,
                         std::string_view display_piece) {
  const int size_before = size();
  pos = std::clamp(pos, 1, size_before + 1);
  count = std::clamp(count, 0, size_before - pos + 1);
  const std::size_t n = std::max(calc_piece.size(), display_piece.size());
  const auto at = static_cast<std::size_t>(pos - 1);
  const auto removed = static_cast<std::size_t>(count);
  const bool kept = keeps_cells(at, removed, calc_piece, display_piece, n);
  if (!kept) result_.keep_apart(display_);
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
  if (!kept) generation_ = ++last_generation_;
  if (listener_ != nullptr) {
    edit.inserted_calc = calc_.substr(at, n);
    edit.inserted_display = display_.substr(at, n);
    listener_->edited(std::move(edit));
  }
}

namespace {

bool all_blank(std::string_view cells) {
  return cells.find_first_not_of(' ') == std::string_view::npos;
}

// The piece, padded with blanks to n cells, is what the cells hold.
bool same_cells(std::string_view cells, std::string_view piece) {
  return cells.substr(0, piece.size()) == piece && all_blank(cells.substr(piece.size()));
}

}  // namespace

// Whether a change leaves the texts what they were up to the blank cells at their end: the
// pieces equal to the cells they write over, or blank cells in place of blank cells at the end.
bool SheetTexts::keeps_cells(std::size_t at, std::size_t removed, std::string_view calc_piece,
                             std::string_view display_piece, std::size_t n) const {
  const std::string_view calc = std::string_view(calc_).substr(at, removed);
  const std::string_view display = std::string_view(display_).substr(at, removed);
  if (n == removed) return same_cells(calc, calc_piece) && same_cells(display, display_piece);
  return at + removed == display_.size() && all_blank(calc) && all_blank(display) &&
         all_blank(calc_piece) && all_blank(display_piece);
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

// The texts given are taken over, not copied; the old ones go to the listener, which finds the
// new ones on the sheet (a loaded sheet is held once).
void SheetTexts::assign(Text calc, Text display) {
  const std::size_t n = std::max(calc.size(), display.size());
  calc.resize(n, ' ');
  display.resize(n, ' ');
  const int size_before = size();
  const bool kept = keeps_cells(0, display_.size(), calc, display, n);
  if (!kept) result_.keep_apart(display_);
  Edit edit;
  edit.removed_calc = std::exchange(calc_, std::move(calc));
  edit.removed_display = std::exchange(display_, std::move(display));
  note_change(1, size_before, static_cast<int>(n), size_before);
  if (!kept) generation_ = ++last_generation_;
  if (listener_ == nullptr) return;
  edit.inserted_on_sheet = true;
  listener_->edited(std::move(edit));
}

}  // namespace weza::sheet
