// The sheet's geometry: a sheet line is one screen row wide, and a new sheet (or a padded load)
// holds 25 lines. Positions in the sheet texts count from 1.
#pragma once

namespace weza::sheet {

inline constexpr int kSheetColumns = 80;
inline constexpr int kNewSheetCells = 25 * kSheetColumns;  // 2000

// The sheet line (from 0) and column (from 1) of a text position.
constexpr int line_of(int pos) {
  return (pos - 1) / kSheetColumns;
}
constexpr int column_of(int pos) {
  return (pos - 1) % kSheetColumns + 1;
}

}  // namespace weza::sheet
