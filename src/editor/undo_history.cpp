// The undo history (see undo_history.hpp).
#include "editor/undo_history.hpp"

#include <utility>

#include "files/recovery.hpp"
#include "platform/clock.hpp"

namespace weza::editor {

namespace {

std::size_t bytes_of(const sheet::Edit& e) {
  return sizeof(sheet::Edit) + e.removed_calc.size() + e.removed_display.size() +
         e.inserted_calc.size() + e.inserted_display.size();
}

std::size_t bytes_of(const std::optional<UndoFileState>& f) {
  if (!f) return 0;
  return sizeof(UndoFileState) + f->name.size() + f->disk_path.size() + f->merge_calc.size() +
         f->merge_display.size();
}

bool in_place(const HeldEdit& e) {
  return !e.inserted_on_sheet && e.removed_display.size() == e.inserted_display.size();
}

// A run of cells written one after the other (typing, a paste) is held as one edit.
void add_edit(std::vector<HeldEdit>& edits, HeldEdit edit) {
  if (!edits.empty()) {
    HeldEdit& last = edits.back();
    if (in_place(last) && in_place(edit) && edit.pos == last.pos + len(last.inserted_display)) {
      last.removed_calc += edit.removed_calc;
      last.removed_display += edit.removed_display;
      last.inserted_calc += edit.inserted_calc;
      last.inserted_display += edit.inserted_display;
      return;
    }
  }
  edits.push_back(std::move(edit));
}

std::size_t bytes_of(const UndoStep& step) {
  std::size_t bytes = sizeof(UndoStep) + bytes_of(step.file_before) + bytes_of(step.file_after);
  for (const sheet::Edit& e : step.edits) bytes += bytes_of(e);
  return bytes;
}

bool all_blank(const Text& t) {
  return t.find_first_not_of(' ') == Text::npos;
}

// The size of the sheet before an edit, given its size after it.
int size_before(const HeldEdit& e, int size_after) {
  if (e.inserted_on_sheet) return len(e.removed_display);
  return size_after - len(e.inserted_display) + len(e.removed_display);
}

// The sheet lengthened by blank cells at its end, as the window does when it scrolls down: no
// change of the user's, and no step of its own.
bool is_growth(const HeldEdit& e, int size_now) {
  return !e.inserted_on_sheet && e.removed_display.empty() &&
         e.pos + len(e.inserted_display) - 1 == size_now && all_blank(e.inserted_display) &&
         all_blank(e.inserted_calc);
}

// Texts of the given generation against the sheet's file, as files::holds_unsaved_work judges.
bool unsaved(const Text& calc, const Text& display, std::uint64_t generation,
             const session::EditorState::SheetFile& file) {
  if (all_blank(calc) && all_blank(display)) return false;
  return file.saved_generation != generation;
}

}  // namespace

UndoHistory::UndoHistory(EditorState& ed) : ed_(ed), heard_generation_(ed.sheet.generation()) {
  ed_.sheet.set_listener(this);
}

UndoHistory::~UndoHistory() {
  ed_.sheet.set_listener(nullptr);
}

UndoView UndoHistory::view_now() const {
  return {ed_.window.top_line, ed_.cursor.row, ed_.cursor.col};
}

UndoFileState UndoHistory::file_now() const {
  UndoFileState state;
  state.name = ed_.file.name;
  state.scroll_counter = ed_.file.scroll_counter;
  state.disk_path = ed_.file.disk_path;
  state.disk_stamp = ed_.file.disk_stamp;
  return state;
}

void UndoHistory::restore(const UndoFileState& state) {
  ed_.file.name = state.name;
  ed_.file.scroll_counter = state.scroll_counter;
  ed_.file.disk_path = state.disk_path;
  ed_.file.disk_stamp = state.disk_stamp;
  ed_.merge.pending = false;
  ed_.merge.from_menu = false;
  if (!state.whole_sheet) return;  // the texts themselves tell whether they are saved
  // Unsaved work stays unsaved: against no saved texts, any sheet that is not blank is.
  if (state.unsaved) {
    ed_.file.saved_generation.reset();
  } else {
    files::mark_saved(ed_);
  }
  ed_.merge.calc_text = state.merge_calc;
  ed_.merge.display_text = state.merge_display;
}

void UndoHistory::key_came(KeyKind kind, double now_s) {
  close_step();
  listening_ = true;
  current_ = UndoStep{};
  current_.before = view_now();
  current_.generation_before = ed_.sheet.generation();
  heard_generation_ = current_.generation_before;
  kind_ = kind;
  line_ = ed_.cursor.row + ed_.window.top_line;
  at_s_ = now_s;
  file_at_key_ = file_now();
  if (kind == KeyKind::Other) open_kind_ = KeyKind::Other;  // a command ends a typed run
}

void UndoHistory::edited(sheet::Edit&& edit) {
  const std::uint64_t generation_before = std::exchange(heard_generation_, ed_.sheet.generation());
  if (!listening_ || applying_) return;
  HeldEdit held{std::move(edit)};
  const int inserted = held.inserted_on_sheet ? ed_.sheet.size() : len(held.inserted_display);
  const int size_before = ed_.sheet.size() - inserted + len(held.removed_display);
  const bool whole_sheet =
      held.inserted_on_sheet || (held.pos == 1 && len(held.removed_display) == size_before &&
                                 size_before > 0 && inserted == ed_.sheet.size());
  if (whole_sheet && !current_.file_before) {
    // A load or a new sheet: the file as it was at the key, the texts as they were before.
    UndoFileState before = file_at_key_;
    before.whole_sheet = true;
    before.unsaved = unsaved(held.removed_calc, held.removed_display, generation_before, ed_.file);
    before.merge_calc = ed_.merge.calc_text;
    before.merge_display = ed_.merge.display_text;
    current_.file_before = std::move(before);
  }
  if (whole_sheet) {
    release(held.inserted_calc);
    release(held.inserted_display);
    held.inserted_on_sheet = true;
  }
  add_edit(current_.edits, std::move(held));
}

bool UndoHistory::joins_open_run() const {
  if (done_.empty() || kind_ == KeyKind::Other || kind_ != open_kind_) return false;
  if (kind_ == KeyKind::Pasted) return true;
  return line_ == open_line_ && platform::seconds_between(open_at_s_, at_s_) < kTypingPause_s;
}

void UndoHistory::close_step() {
  if (!listening_) return;
  bool changed = false;
  int size = ed_.sheet.size();
  // Growth is told apart from the end backwards: each edit's size_now is the size after it.
  for (auto it = current_.edits.rbegin(); it != current_.edits.rend(); ++it) {
    if (!is_growth(*it, size)) changed = true;
    size = size_before(*it, size);
  }
  if (!changed) {
    // A key without a change of the user's leaves the history as it was (a key that only
    // lengthened the sheet included).
    current_ = UndoStep{};
    return;
  }
  current_.after = view_now();
  current_.generation_after = ed_.sheet.generation();
  UndoFileState file = file_now();
  if (current_.file_before) {
    file.whole_sheet = true;
    file.unsaved = files::holds_unsaved_work(ed_);
    file.merge_calc = ed_.merge.calc_text;
    file.merge_display = ed_.merge.display_text;
    current_.file_after = std::move(file);
  } else if (!file.same_file(file_at_key_)) {
    current_.file_before = file_at_key_;
    current_.file_after = std::move(file);
  }
  current_.bytes = bytes_of(current_);
  for (const UndoStep& s : undone_) bytes_ -= s.bytes;
  undone_.clear();
  if (joins_open_run()) {
    UndoStep& open = done_.back();
    for (HeldEdit& e : current_.edits) add_edit(open.edits, std::move(e));
    open.after = current_.after;
    open.generation_after = current_.generation_after;
    open.bytes += current_.bytes;  // over by the edits that joined others: a safe side
    bytes_ += current_.bytes;
  } else {
    push(std::move(current_));
  }
  current_ = UndoStep{};
  open_kind_ = kind_;
  open_line_ = line_;
  open_at_s_ = at_s_;
  drop_oldest_beyond_bounds();
}

void UndoHistory::push(UndoStep step) {
  bytes_ += step.bytes;
  done_.push_back(std::move(step));
}

// The newest step is kept even when it alone is past the bytes: the last load can always be
// undone.
void UndoHistory::drop_oldest_beyond_bounds() {
  while (done_.size() > kMaxSteps || (bytes_ > kMaxBytes && done_.size() > 1)) {
    bytes_ -= done_.front().bytes;
    done_.pop_front();
  }
}

// Undo and redo end the open step and the typed run, and move the newest step of one list to
// the end of the other.
template <class From, class To>
UndoStep* UndoHistory::take_newest(From& from, To& to) {
  close_step();
  current_ = UndoStep{};
  open_kind_ = KeyKind::Other;
  if (from.empty()) return nullptr;
  to.push_back(std::move(from.back()));
  from.pop_back();
  return &to.back();
}

const UndoStep* UndoHistory::undo() {
  UndoStep* const taken = take_newest(done_, undone_);
  if (taken == nullptr) return nullptr;
  UndoStep& step = *taken;
  applying_ = true;
  for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it) {
    if (it->inserted_on_sheet) {
      // The later edits undone, the sheet is what this one brought: redo needs it back.
      it->inserted_calc = ed_.sheet.calc();
      it->inserted_display = ed_.sheet.display();
      const std::size_t taken = it->inserted_calc.size() + it->inserted_display.size();
      step.bytes += taken;
      bytes_ += taken;
    }
    ed_.sheet.replace(it->pos, len(it->inserted_display), it->removed_calc, it->removed_display);
  }
  applying_ = false;
  ed_.sheet.restore_generation(step.generation_before);
  heard_generation_ = step.generation_before;
  if (step.file_before) restore(*step.file_before);
  return &step;
}

const UndoStep* UndoHistory::redo() {
  UndoStep* const taken = take_newest(undone_, done_);
  if (taken == nullptr) return nullptr;
  UndoStep& step = *taken;
  applying_ = true;
  for (HeldEdit& e : step.edits) {
    ed_.sheet.replace(e.pos, len(e.removed_display), e.inserted_calc, e.inserted_display);
    if (e.inserted_on_sheet) {
      // On the sheet again: held there alone.
      const std::size_t given = e.inserted_calc.size() + e.inserted_display.size();
      step.bytes -= given;
      bytes_ -= given;
      release(e.inserted_calc);
      release(e.inserted_display);
    }
  }
  applying_ = false;
  ed_.sheet.restore_generation(step.generation_after);
  heard_generation_ = step.generation_after;
  if (step.file_after) restore(*step.file_after);
  return &step;
}

}  // namespace weza::editor
