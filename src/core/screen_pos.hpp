// Places and sizes on the 80x25 screen, row first. A row, a column, a height and a width are
// distinct types that only an explicit number makes, so every call names what it passes
// (ScreenPos{Row{2}, Col{11}}) and a swapped pair does not compile.
#pragma once

namespace weza {

// One screen quantity of the kind Tag; `value` is the plain number (1-based for Row and Col).
template <class Tag>
struct ScreenNumber {
  constexpr explicit ScreenNumber(int v) : value(v) {}
  int value;
};

using Row = ScreenNumber<struct RowTag>;
using Col = ScreenNumber<struct ColTag>;
using Height = ScreenNumber<struct HeightTag>;  // a number of rows
using Width = ScreenNumber<struct WidthTag>;    // a number of columns

// One cell of the page, 1-based. The page is linear, so col may run past 80 where a routine says
// it continues on the next row.
struct ScreenPos {
  constexpr ScreenPos(Row r, Col c) : row(r.value), col(c.value) {}
  int row;
  int col;
  friend constexpr bool operator==(const ScreenPos&, const ScreenPos&) = default;
};

// A rectangle of the page: its top left cell, then its height and width.
struct ScreenRect {
  constexpr ScreenRect(ScreenPos top_left_cell, Height h, Width w)
      : top_left(top_left_cell), height(h.value), width(w.value) {}
  ScreenPos top_left;
  int height;
  int width;
  constexpr int bottom_row() const { return top_left.row + height - 1; }
  friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace weza
