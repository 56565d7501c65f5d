// The undo history: every edit of the sheet texts, heard at their one door, gathered into steps
// (one per command, a typed run of characters on one row, one paste), each with the window and
// the cursor before and after it, and for a load or a new sheet the sheet's file as it was. A
// step holds the cells its edits removed and inserted, never a copy of the sheet, except for a
// load or a new sheet, whose one edit is the whole sheet: it holds the sheet it replaced and
// finds the sheet it brought on the sheet itself when it is undone. The oldest steps go first once
// the history holds kMaxSteps steps or kMaxBytes of text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/file_stamp.hpp"
#include "editor/state.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::editor {

// Where the window and the cursor stood.
struct UndoView {
  int top_line = 1;
  int row = 2;
  int col = 1;
  bool operator==(const UndoView&) const = default;
};

// The sheet's file as a step changed it (a merge names the merged file). A load and a new sheet
// replace the whole sheet: for them the merge texts and whether the sheet held unsaved work are
// kept too (the latter instead of the saved texts, which would be a second copy of a sheet).
struct UndoFileState {
  Text name;
  int scroll_counter = 0;
  std::string disk_path;
  std::optional<FileStamp> disk_stamp;
  bool whole_sheet = false;
  bool unsaved = false;
  Text merge_calc, merge_display;
  bool same_file(const UndoFileState& o) const {
    return name == o.name && scroll_counter == o.scroll_counter && disk_path == o.disk_path &&
           disk_stamp == o.disk_stamp;
  }
};

// An edit as the history holds it. One that replaced the whole sheet leaves its inserted texts
// on the sheet (inserted_on_sheet), which holds them while the step is done, rather than keep a
// second copy of a loaded sheet; undo takes them from there.
using HeldEdit = sheet::Edit;

struct UndoStep {
  std::vector<HeldEdit> edits;  // in the order they were made
  UndoView before, after;
  std::optional<UndoFileState> file_before, file_after;  // where the step changed them
  std::size_t bytes = 0;                                 // the text it holds
  // The sheet's generation before and after the step, given back with its texts, so that a
  // sheet undone or redone to what was saved is saved again.
  std::uint64_t generation_before = 0, generation_after = 0;
};

// How a key of the sheet came: a typed character joins the typed run on its row, a pasted key
// the paste it belongs to; every other key starts a step of its own.
enum class KeyKind { Typed, Pasted, Other };

class UndoHistory final : public sheet::EditListener {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
  static constexpr double kTypingPause_s = 1.0;  // a typed run ends after this pause

  // Listens to the editor's sheet texts from here on.
  explicit UndoHistory(EditorState& ed);
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // A key of the sheet came at now_s (the machine's clock, seconds since midnight): the step of
  // the key before is closed with the view as it is now, and this key's edits start a new one
  // or, for a typed run or a paste, join the open one. Edits before the first key (the new
  // sheet and the start file) are no step.
  void key_came(KeyKind kind, double now_s);
  // The step of the key before closed ahead of the next key, as key_came would close it, while
  // the program waits for that key: key_came then finds it closed.
  void close_step_before_key() { close_step(); }
  void edited(sheet::Edit&& edit) override;

  // The newest step undone (its texts and file given back, the view left to the caller), or
  // redone; nullptr when there is none. A change after an undo clears what could be redone.
  const UndoStep* undo();
  const UndoStep* redo();

  std::size_t undo_steps() const { return done_.size(); }
  std::size_t redo_steps() const { return undone_.size(); }
  std::size_t held_bytes() const { return bytes_; }

 private:
  UndoView view_now() const;
  UndoFileState file_now() const;  // without what only a whole sheet keeps
  void restore(const UndoFileState& state);
  void close_step();
  template <class From, class To>
  UndoStep* take_newest(From& from, To& to);
  bool joins_open_run() const;
  void push(UndoStep step);
  void drop_oldest_beyond_bounds();

  EditorState& ed_;
  std::uint64_t heard_generation_ = 0;  // the sheet's generation after the last edit heard
  std::deque<UndoStep> done_;
  std::vector<UndoStep> undone_;
  std::size_t bytes_ = 0;  // of done_ and undone_

  // The key being run and its edits so far.
  bool listening_ = false;  // from the first key on
  bool applying_ = false;   // while undo and redo replay edits
  UndoStep current_;
  KeyKind kind_ = KeyKind::Other;
  int line_ = 0;  // the sheet line of the cursor's cell at the key
  double at_s_ = 0;
  UndoFileState file_at_key_;
  // The typed run or paste that the newest step is and that the next such key may join.
  KeyKind open_kind_ = KeyKind::Other;
  int open_line_ = 0;
  double open_at_s_ = 0;
};

}  // namespace weza::editor
