// The video page of the virtual PC: 80x25 cells of character and attribute, the equipment word,
// the hardware cursor and the 16-entry palette. Fronts read it to show the screen; the program
// writes it directly (fast print, rectangle copy) or through the console.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

#include "core/screen_pos.hpp"

namespace weza::platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class VideoPage {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;
  static constexpr int kCells = kCols * kRows;

  // Equipment word bits 4-5: 0x20 = 80x25 colour, 0x30 = 80x25 monochrome.
  static constexpr std::uint16_t kColourEquipment = 0x0020;
  static constexpr std::uint16_t kMonoEquipment = 0x0030;

  VideoPage() { reset_palette(); }

  bool inside(ScreenPos p) const {
    return p.col >= 1 && p.col <= kCols && p.row >= 1 && p.row <= kRows;
  }
  // 0-based linear cell index of p; the page is linear, so p.col may run past 80.
  static int index(ScreenPos p) { return (p.row - 1) * kCols + (p.col - 1); }
  // Every way to a cell that may write it marks the cell's row as written (see WrittenRows).
  Cell& cell(int index) {
    written_.mark(index / kCols);
    return cells_[static_cast<std::size_t>(index)];
  }
  const Cell& cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
  Cell& at(ScreenPos p) { return cell(index(p)); }
  const Cell& at(ScreenPos p) const { return cell(index(p)); }
  const std::array<Cell, kCells>& cells() const { return cells_; }

  std::uint16_t equipment_word() const { return equipment_; }
  void set_equipment_word(std::uint16_t w) { equipment_ = w; }
  bool monochrome() const { return (equipment_ & 0x30) == 0x30; }

  // Hardware cursor, 1-based.
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  ScreenPos cursor() const { return {Row{cursor_row_}, Col{cursor_col_}}; }
  void set_cursor(ScreenPos p) {
    cursor_row_ = p.row;
    cursor_col_ = p.col;
  }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool v) { cursor_visible_ = v; }
  int cursor_start() const { return cursor_start_; }
  int cursor_end() const { return cursor_end_; }
  void set_cursor_shape(int start, int end) {
    cursor_start_ = start;
    cursor_end_ = end;
  }

  // palette(i) is the colour (0..15) shown for attribute colour i.
  std::uint8_t palette(int i) const { return palette_[static_cast<std::size_t>(i & 15)]; }
  void set_palette(int i, std::uint8_t colour) {
    palette_[static_cast<std::size_t>(i & 15)] = colour & 15;
  }
  void reset_palette() {
    for (int i = 0; i < 16; ++i)
      palette_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }

  void clear(std::uint8_t attr) {
    cells_.fill(Cell{' ', attr});
    written_.mark_all();
  }

  // What a reader of the page that looks at it again and again (the renderer, the screen kept at
  // a key) needs to look at only the rows written since its last look: it keeps the Look it
  // took, and asks the next time which rows were written since. A look at another page, or at
  // a copy (a copy's rows count as all written), has every row written.
  struct Look {
    std::uint64_t page = 0;  // 0: no look yet
    std::uint64_t stamp = 0;
  };
  Look look() const { return written_.look(); }
  // Row 1..kRows written since the look (or may have been: a cell reached for writing counts).
  bool written_since(const Look& earlier, int row) const {
    return written_.since(earlier, row - 1);
  }

  // The rows an open box (a window of the window stack, with its shadow) covers: a front that
  // shows fewer rows than the page keeps them in view while it can.
  using RowSet = std::bitset<kRows>;
  bool box_on_row(int row) const {
    return row >= 1 && row <= kRows && box_rows_.test(static_cast<std::size_t>(row - 1));
  }
  bool box_open() const { return box_rows_.any(); }
  void set_box_rows(RowSet rows) { box_rows_ = rows; }

 private:
  // Each row carries the stamp of the look after which it was last written; a look moves the
  // stamp on. Copying a page gives the copy an identity of its own.
  class WrittenRows {
   public:
    WrittenRows() : page_(next_page()) {}
    WrittenRows(const WrittenRows&) : page_(next_page()) {}
    WrittenRows& operator=(const WrittenRows&) {
      page_ = next_page();
      return *this;
    }
    void mark(int row0) { rows_[static_cast<std::size_t>(row0)] = stamp_; }
    void mark_all() { rows_.fill(stamp_); }
    Look look() const { return {page_, stamp_++}; }
    bool since(const Look& earlier, int row0) const {
      return earlier.page != page_ || rows_[static_cast<std::size_t>(row0)] > earlier.stamp;
    }

   private:
    static std::uint64_t next_page() {
      static std::atomic<std::uint64_t> pages{0};
      return ++pages;
    }
    std::array<std::uint64_t, kRows> rows_{};
    std::uint64_t page_;
    mutable std::uint64_t stamp_ = 1;
  };

  std::array<Cell, kCells> cells_{};
  WrittenRows written_;
  std::uint16_t equipment_ = kColourEquipment;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_visible_ = true;
  int cursor_start_ = 6;
  int cursor_end_ = 7;
  std::array<std::uint8_t, 16> palette_{};
  RowSet box_rows_;  // bit row - 1 for each row
};

}  // namespace weza::platform
