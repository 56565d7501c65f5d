// The bytes of a sheet file and back: three lines ("A" + calculation text, "A" + display text with
// its commas held as 0xD9, the scroll counter), CR LF after each, one 0x1A at the end. Pure
// functions; opening and writing the file is the file commands' business.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace weza::sheet {

// The scroll counter is a signed 16-bit number in the file.
inline constexpr int kScrollCounterMin = -32768;
inline constexpr int kScrollCounterMax = 32767;
// The counter one scroll later: it stops at the limit.
constexpr int counted_up(int counter) {
  return counter < kScrollCounterMax ? counter + 1 : kScrollCounterMax;
}

// A counter outside the 16 bits is written at the nearer limit; a NUL, a line end or the end
// mark inside a text is written as a blank, so that what is written loads again.
std::string encode_sheet(const Text& calc, const Text& display, int scroll_counter);

// The three items as the reader takes them: items 1 and 2 still carry their leading character.
struct SheetItems {
  Text item1;
  Text item2;
  int scroll_counter = 0;
};

// The same items as stretches of the bytes they were read from, which must outlive them: what a
// load reads without a copy of the texts.
struct SheetItemViews {
  std::string_view item1;
  std::string_view item2;
  int scroll_counter = 0;
};

// Raises 62 when the bytes hold fewer than three items. A counter beyond the 16 bits (files of
// older builds, which let it grow) reads as the nearer limit.
SheetItems decode_sheet_items(std::string_view bytes);

// The items of a sheet file as the program writes it, or nothing for bytes that are not one:
// fewer than three items, items 1 and 2 not beginning with "A", or a third line that is not a
// whole number. The one test of every reader a user names a file to (loading, merging, the
// save's guard, wezcalc); an empty file is no sheet file either. Help files pass it.
std::optional<SheetItems> sheet_file_items(std::string_view bytes);
std::optional<SheetItemViews> sheet_file_item_views(std::string_view bytes);

// Refuses a file that begins as the writer begins a sheet file (with "A") but is not whole as the
// writer leaves one: it raises the number of the first fault found (a missing line, line 2 not
// beginning with "A", the texts of different lengths, a comma inside a text, NUL bytes, a
// counter that is no number, no end mark after the counter line). A file that begins otherwise
// is left to the reader, which knows no more of it than its items.
void refuse_damaged_sheet(std::string_view bytes);

// The items of a file the user names to load or merge: a damaged sheet file raises the number of
// its fault, any other file that is not a sheet file kNotASheetFile.
SheetItems load_sheet_items(std::string_view bytes);
SheetItemViews load_sheet_item_views(std::string_view bytes);

struct SheetPair {
  Text calc;
  Text display;
};

// The display text of a file with its commas back in place of the 0xD9 marks.
Text with_commas(Text display);

// The plain load: first characters dropped, 0xD9 back to commas in the display text, both texts
// padded with blanks to one common length, a multiple of 80 of at least 2000. Each text is
// copied once.
SheetPair plain_load_texts(const SheetItemViews& items);
SheetPair plain_load_texts(const SheetItems& items);
// The same texts from the file's bytes, which the items are stretches of and which are taken:
// the display text is copied out, the calculation text is made in the bytes' own room and the
// room behind it given back, so that a big sheet is held no more than one and a half times while
// it is loaded (the file and both texts held at once were twice the file).
SheetPair plain_load_texts(std::string&& bytes, const SheetItemViews& items);

}  // namespace weza::sheet
