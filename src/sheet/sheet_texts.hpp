// The sheet texts behind one door. The calculation text (what the engine reads) and the display
// text (what the user sees) are changed only through the few operations of SheetTexts, all of
// them built on replace(), which keeps the two texts one length and knows the cells each change
// touched: what undo records, what the tests check a command against and what the screen
// redraws from. The result text (the display text with the results written in) is the
// calculation pass's output: the pass writes it, not the door, which only tells it before a cell
// changes (it lies on the display text until then).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "core/text.hpp"
#include "engine/symbols.hpp"
#include "sheet/geometry.hpp"
#include "sheet/result_text.hpp"

namespace weza::sheet {

// What one character typed on the sheet writes into the two texts: "%" (and ¼ typed as a key)
// shows as "%" and is held as 0xAC for the engine; a comma reaches the display text only (the
// calculation cell keeps what it had); ┘ typed as a key is a comma in both; anything else is
// itself in both. The editor, wezcalc --text and the example-sheet builder all type by this rule.
struct TypedCell {
  char display;
  std::optional<char> calc;
};

constexpr TypedCell typed_cell(char typed) {
  if (typed == '%' || typed == engine::sym::kPercent) return {'%', engine::sym::kPercent};
  if (typed == ',') return {',', std::nullopt};
  if (typed == engine::sym::kCommaMark) return {',', ','};
  return {typed, typed};
}

// One change through the door: from position pos on, the removed cells of both texts gave way
// to the inserted ones. Replaying the inserted cells over the removed ones redoes it; the
// reverse undoes it. A change of the whole sheet (a load, a new sheet) leaves its inserted
// texts on the sheet, which holds them right after it, rather than copy a loaded sheet for the
// listener: inserted_on_sheet says so and the two inserted texts stay empty.
struct Edit {
  int pos = 1;
  Text removed_calc, removed_display;
  Text inserted_calc, inserted_display;
  bool inserted_on_sheet = false;
};

// Told of every change, after it is made (undo listens here); the edit is the listener's to keep.
class EditListener {
 public:
  virtual void edited(Edit&& edit) = 0;

 protected:
  ~EditListener() = default;
};

// The cells that the changes since the last forget_changes() touched, first to last, as
// positions of the texts as they are now; a change that moved the cells behind it reaches to
// the end of the longer of the texts before and after it.
struct ChangedCells {
  int first = 0;  // 0: nothing changed
  int last = 0;
  bool empty() const { return first == 0; }
  bool operator==(const ChangedCells&) const = default;
};

class SheetTexts {
 public:
  // A new sheet: 25 blank lines.
  SheetTexts();

  const Text& calc() const { return calc_; }
  const Text& display() const { return display_; }
  int size() const { return len(display_); }

  // The door: count cells from pos on (as many as the texts hold) give way to the two pieces,
  // which have one length (the shorter is padded with blanks). A pos behind the end acts at the
  // end.
  void replace(int pos, int count, std::string_view calc_piece, std::string_view display_piece);

  // Its siblings.
  // The cells from pos on overwritten in both texts, never lengthening them.
  void overwrite(int pos, std::string_view calc_piece, std::string_view display_piece);
  // The same in the display text alone; the calculation cells keep what they held.
  void overwrite_display(int pos, std::string_view display_piece);
  // The cells from pos on written over, the texts lengthened where the pieces reach past them
  // (and blank cells added up to pos where it lies behind the end).
  void paste(int pos, std::string_view calc_piece, std::string_view display_piece);
  // A code page 437 text laid onto the texts from pos on, each character as if typed there by
  // the typing rule. The texts grow by whole sheet lines until they hold the line of pos and
  // the whole text.
  void type(int pos, std::string_view text);
  // count blank cells added behind the last.
  void append_blanks(int count);
  // Both texts replaced as a whole (a load, a new sheet).
  void assign(Text calc, Text display);

  // Listening for changes, and the cells changed since the last forget_changes().
  void set_listener(EditListener* listener) { listener_ = listener; }
  EditListener* listener() const { return listener_; }
  const ChangedCells& changed() const { return changed_; }
  void forget_changes() { changed_ = {}; }

  // Which texts the sheet holds, as a number: every change of a cell takes a number never used
  // before, so that texts with the generation of a saved sheet are that sheet's (up to blank
  // cells at their end). A change that leaves every cell as it was, and blank cells added or
  // removed at the end, keep the number. Undo gives back a number with the texts it belonged to.
  std::uint64_t generation() const { return generation_; }
  void restore_generation(std::uint64_t generation) { generation_ = generation; }

  // The result text: the display text with the results written in, as the last pass left it.
  Text result() const { return result_.text(display_); }
  void begin_results() { result_.begin(size()); }
  void write_result(int equals_position, std::string_view result_text) {
    result_.write(equals_position, result_text);
  }
  void set_result(Text result) { result_.assign(std::move(result)); }
  std::size_t result_bytes_held() const { return result_.bytes_held(); }

 private:
  void note_change(int pos, int removed, int inserted, int size_before);
  bool keeps_cells(std::size_t at, std::size_t removed, std::string_view calc_piece,
                   std::string_view display_piece, std::size_t n) const;

  Text calc_, display_;
  ResultText result_;
  ChangedCells changed_;
  EditListener* listener_ = nullptr;
  std::uint64_t generation_ = 0;
  std::uint64_t last_generation_ = 0;  // the newest number given out
};

}  // namespace weza::sheet
