// The calculation pass of wezcalc row by row (see wezcalc_walk.hpp).
//
// The engine finds a task's end as the first "=" after the previous task's end, in the
// calculation text with every quoted stretch blanked; the task is read up to two cells behind its
// "=", and its result is written from two cells behind it on (engine/task_search.hpp). The walk
// feeds its rows to the engine's scanner of that rule to know where the tasks of the rows it
// holds end, and lends the engine a stretch of the held cells that
//  - begins at the cell of the previous task's end (the cells before it were read already, and
//    no pair of quotes spans a task's "=", so a quote from there on pairs as on the whole sheet),
//  - ends at a row end with no task end in its last two cells and no quote left open,
// so that the engine computes exactly the tasks whose "=" lies in the stretch, each as it would
// on the whole sheet. The engine reports each result with the place of its "=", and the walk
// writes it into its result text; results written past the stretch lie over the rows that are
// read next.
#include "tools/wezcalc_walk.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/blank_runs.hpp"
#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"
#include "engine/task_search.hpp"
#include "sheet/geometry.hpp"
#include "sheet/result_text.hpp"
#include "tools/wezcalc_earlier_pass.hpp"

namespace weza::wezcalc {

namespace {

using namespace weza::literals;

constexpr std::uint64_t kCells = kColumns;
// A stretch of dense tasks ends after this many tasks, so that the rows before them can go.
constexpr std::size_t kTasksPerStretch = 50;
// A stretch of sparse tasks ends after this many cells.
constexpr std::size_t kStretchCells = 1 << 14;
// The engine counts positions in an int: no stretch, and no sheet held whole, is larger than
// this (13.4 million rows); past it the input is refused as too large for memory.
constexpr std::size_t kMostHeldCells = std::size_t{1} << 30;
// Rows without a task end beyond this many are not held: they are read again if a task end
// comes after all.
constexpr std::size_t kMostRowsWithoutTask = 4096;

std::uint64_t row_of(std::uint64_t position) {
  return (position - 1) / kCells;
}

// Whether the host keeps each result's number for the task records.
enum class KeepNumbers { No, Yes };

// Thrown by the host at the start of the task --strict refuses: the engine computes nothing of it.
struct TaskRefused {};

// What the engine reports of the pass: each result is written into the walker's result text (and
// kept for the task records), each message box becomes one message line with the row of the task
// being computed; the bell and the printer are silent. The result text begins as the display text
// (every row is read into it), so a pass start changes nothing.
class WalkHost final : public engine::CalcHost {
 public:
  struct Computed {
    std::uint64_t equals;  // absolute position of the task's "="
    Text number;           // as the results list keeps it
  };

  WalkHost(std::vector<Message>& messages, KeepNumbers keep_numbers)
      : messages_(messages), keep_numbers_(keep_numbers) {}

  // The engine reads the cells from absolute position text_base + 1 on; the result text's first
  // cell is absolute position result_base + 1.
  void lend(std::uint64_t text_base, Text& result, std::uint64_t result_base) {
    text_base_ = text_base;
    result_ = &result;
    result_base_ = result_base;
  }
  // Messages from here on belong to no task, until the engine starts the next one.
  void leave_task() { task_equals_.reset(); }
  // The task of the lent cells whose "=" lies at equals_position is not to be computed.
  void refuse_task_at(std::optional<int> equals_position) { refused_at_ = equals_position; }
  // The absolute position of the "=" of the task being computed, if one is.
  std::optional<std::uint64_t> task_equals() const { return task_equals_; }

  void pass_started() override {}
  void pass_found_no_task() override {}
  void task_started(int equals_position) override {
    task_equals_ = text_base_ + static_cast<std::uint64_t>(equals_position);
    if (equals_position == refused_at_) throw TaskRefused{};
  }
  void show_result(const engine::TaskResult& r) override {
    const std::uint64_t equals = text_base_ + static_cast<std::uint64_t>(r.equals_position);
    sheet::write_result(*result_, static_cast<int>(equals - result_base_), r.result_text());
    if (keep_numbers_ == KeepNumbers::Yes) computed.push_back({equals, Text(r.number)});
  }
  void message_box(std::string_view title, const std::vector<Text>& lines) override {
    Message m;
    m.text = cp437::to_utf8(trim(title)) + ":";
    bool first = true;
    for (const auto& l : lines) {
      const Text t = trim(l);
      // A program without keys gives the message without the prompt for one.
      if (t.empty() || "BITTE TASTE DRÜCKEN"_cp437 == t) continue;
      m.text += first ? " " : " | ";
      m.text += cp437::to_utf8(t);
      first = false;
    }
    if (task_equals_) {
      m.row = row_of(*task_equals_);
      m.column = static_cast<int>((*task_equals_ - 1) % kCells) + 1;
    }
    messages_.push_back(std::move(m));
  }
  void bell() override {}
  void print_line(std::string_view) override {}

  // The tasks computed since the walker last took them, in order (with KeepNumbers::Yes).
  std::vector<Computed> computed;

 private:
  std::vector<Message>& messages_;
  KeepNumbers keep_numbers_;
  std::uint64_t text_base_ = 0;
  Text* result_ = nullptr;
  std::uint64_t result_base_ = 0;
  std::optional<std::uint64_t> task_equals_;
  std::optional<int> refused_at_;
};

template <class T>
class Walker {
 public:
  Walker(engine::Engine<T>& engine, const engine::CalcOptions& options, RowSource& rows,
         Writer& writer, Keeping keeping, Strictness strictness,
         const StartAgainWriter& start_again)
      : engine_(engine),
        options_(options),
        rows_(rows),
        writer_(&writer),
        keeping_(keeping),
        strictness_(strictness),
        start_again_(start_again),
        host_(outcome_.messages, writer.wants_tasks() ? KeepNumbers::Yes : KeepNumbers::No),
        keep_display_(writer.wants_tasks() || strictness == Strictness::OrdinaryNumbers) {
    // Every sheet has the rows of a new one: their room at once, not doubled row by row into it
    // (each step a fresh block, which a short computation would touch pages of). The room is the
    // one that doubling from a row reaches, so that the texts of a long sheet grow as before.
    constexpr auto kFirstRoom = static_cast<std::size_t>(
        std::bit_ceil(static_cast<std::uint64_t>(sheet::kNewSheetCells) / kCells) * kCells);
    calc_.reserve(kFirstRoom);
    result_.reserve(kFirstRoom);
    if (keep_display_) display_.reserve(kFirstRoom);
  }

  WalkOutcome run();

 private:
  enum class StretchEnd { Computed, PassOver };

  bool take_row();
  bool read_row();
  void end_of_rows();
  void scan(std::uint64_t from, std::uint64_t to);
  bool stretch_ready() const;
  StretchEnd compute_stretch();
  void record_computed_tasks();
  std::string task_text(std::uint64_t from, std::uint64_t eq) const;
  void let_go_of_blank_rows();
  void forget_rows_without_task();
  void read_forgotten_rows_again();
  void write_final_rows(std::uint64_t end_row);
  void drop_rows_before(std::uint64_t row);
  void start_again_from_top();
  void start_again_streamed();
  void show_earlier_results();
  void list_tasks_found();
  void mark_not_computed(TaskRecord& r, std::uint64_t equals) const;
  void show_no_equals_notice();
  void finish_rows();
  void note_error(int number, std::optional<std::uint64_t> equals, std::size_t messages_before);
  void note_bracket_message(std::optional<std::uint64_t> equals);
  void note_refusal(std::uint64_t equals, const std::string& reason);
  void write_all_tasks();
  void hold_record(std::uint64_t equals, TaskRecord r);
  void note_commas(std::size_t at, std::string_view row_shown, RowRead read);

  std::uint64_t base() const { return first_row_ * kCells; }
  // The absolute position in front of the stretch the engine reads: the cell of the previous
  // task's end is its first (the first held cell before the pass begins).
  std::uint64_t stretch_base() const { return previous_end_ == 0 ? base() : previous_end_ - 1; }
  std::uint64_t held_end() const { return base() + calc_.size(); }
  // Whether the held cells of positions from..to hold anything but blanks.
  bool holds_text(std::uint64_t from, std::uint64_t to) const {
    if (from > to) return false;
    const auto end = static_cast<std::size_t>(to - base());
    return skip_blanks(calc_, static_cast<std::size_t>(from - base() - 1), end) < end;
  }

  engine::Engine<T>& engine_;
  const engine::CalcOptions& options_;
  RowSource& rows_;
  Writer* writer_;
  Keeping keeping_;
  Strictness strictness_;
  const StartAgainWriter& start_again_;
  WalkOutcome outcome_;
  WalkHost host_;

  // The held rows; result_ may run past them. The display text is held only for the task
  // records and --strict (the result text begins as the display text and shows every row).
  Text calc_, display_, result_;
  Text row_display_;
  bool keep_display_;
  std::uint64_t first_row_ = 0;     // the row of calc_[0]
  std::uint64_t written_rows_ = 1;  // rows before this one are written (row 0 never is)
  bool rows_ended_ = false;

  std::uint64_t scanned_ = 0;         // positions 1..scanned_ are scanned
  engine::TaskEndScanner task_ends_;  // the engine's search over the rows scanned
  std::uint64_t previous_end_ = 0;    // the previous task's end (0: none yet)
  bool pass_started_ = false;
  bool text_since_previous_end_ = false;
  // The tasks computed while every row is held, in the order of the positions of their "="
  // (held_equals_): a task computed again after the pass started over has the result the sheet
  // shows.
  std::vector<TaskRecord> held_records_;
  std::vector<std::uint64_t> held_equals_;
  // Where the pass stopped: the first error (or the bracket message), and an error of another
  // number after the pass started over.
  struct Stop {
    std::uint64_t equals;
    std::optional<int> error;
    std::string reason;
  };
  std::vector<Stop> stops_;
  // The comma notice: quotes are paired in order over the rows; a comma behind an unpaired quote
  // is in quoted text only if the partner comes.
  bool quote_open_ = false;
  std::uint64_t counted_rows_ = 0;        // rows before this one were looked at for commas
  std::uint64_t open_comma_row_ = 0;      // a comma's row behind the open quote (0: none)
  std::vector<std::uint64_t> row_marks_;  // where each held row begins in the source
  // Rows from forgotten_row_ on were let go without a task end; they are read again from
  // forgotten_mark_ when one comes.
  bool forgotten_ = false;
  std::uint64_t forgotten_row_ = 0;
  std::uint64_t forgotten_mark_ = 0;
  // Streaming: the cell behind the "=" of the last task written out or listed, and what the pass
  // before the start again left (the rows before shown_rows_ show it already).
  std::uint64_t listed_end_ = 0;
  std::unique_ptr<EarlierPass> earlier_;
  std::uint64_t shown_rows_ = 0;
};

// The next row of the source into the held rows; false after the last row.
template <class T>
bool Walker<T>::take_row() {
  const std::size_t at = calc_.size();
  if (at >= kMostHeldCells) {
    throw InputError("Zeile " + std::to_string(first_row_ + at / kCells) +
                     ": mehr als 13 421 772 Zeilen auf einmal (FEHLFUNKTION: " +
                     cp437::to_utf8(engine::error_message(err::kOutOfMemory)) + ")");
  }
  // The row's display cells go straight where they are kept: into the display text for the task
  // records, else into the result text where no result lies over the new row.
  const bool straight_to_result = !keep_display_ && result_.size() == at;
  Text& shown = keep_display_ ? display_ : straight_to_result ? result_ : row_display_;
  if (&shown == &row_display_) row_display_.clear();
  const std::size_t shown_at = shown.size();
  const std::uint64_t mark = keeping_ == Keeping::Streaming ? rows_.mark() : 0;
  const RowRead read = rows_.next_row(calc_, shown);
  if (read == RowRead::None) return false;
  if (keeping_ == Keeping::Streaming) row_marks_.push_back(mark);
  const std::string_view row_shown = std::string_view(shown).substr(shown_at, kCells);
  // Results already written past the held rows lie over the new row.
  if (!straight_to_result && result_.size() < at + kCells) {
    const std::size_t covered = result_.size() > at ? result_.size() - at : 0;
    result_.append(row_shown.substr(covered));
  }
  show_earlier_results();
  note_commas(at, row_shown, read);
  return true;
}

// The first row with a comma in a number: one that only the display holds, outside quoted text.
template <class T>
void Walker<T>::note_commas(std::size_t at, std::string_view row_shown, RowRead read) {
  const std::uint64_t row = first_row_ + at / kCells;
  if (row < counted_rows_) return;  // a row read again
  counted_rows_ = row + 1;
  if (outcome_.comma_row != 0 && open_comma_row_ == 0) return;
  const char* const cells = calc_.data() + at;
  // A comma the calculation text lacks can only be in a row whose display has cells of its own.
  const bool commas = read == RowRead::OwnDisplay &&
                      row_shown.substr(0, kCells).find(',') != std::string_view::npos;
  if (!commas && std::memchr(cells, '"', kCells) == nullptr) return;
  for (std::size_t i = 0; i < kCells; ++i) {
    if (cells[i] == '"') {
      quote_open_ = !quote_open_;
      if (!quote_open_) open_comma_row_ = 0;  // the comma was quoted text
    } else if (commas && row_shown[i] == ',' && cells[i] != ',') {
      if (quote_open_) {
        if (open_comma_row_ == 0) open_comma_row_ = row;
      } else if (outcome_.comma_row == 0) {
        outcome_.comma_row = row;
      }
    }
  }
}

template <class T>
bool Walker<T>::read_row() {
  const std::size_t at = calc_.size();
  if (!take_row()) return false;
  scan(base() + at + 1, base() + at + kCells);
  return true;
}

template <class T>
void Walker<T>::scan(std::uint64_t from, std::uint64_t to) {
  const char* const cells = calc_.data() - base() - 1;  // cells[p] is position p
  scanned_ = to;
  if (!text_since_previous_end_) text_since_previous_end_ = holds_text(from, to);
  task_ends_.scan(cells + from, from, static_cast<std::size_t>(to + 1 - from));
}

template <class T>
void Walker<T>::end_of_rows() {
  rows_ended_ = true;
  // The typed text may have ended in empty lines that are no rows of the sheet; a short sheet
  // is filled up to its 25 rows.
  const std::uint64_t end = rows_.sheet_rows() * kCells;
  if (end < base()) {
    calc_.clear();  // blank rows behind the sheet, let go already
    display_.clear();
  } else if (held_end() > end) {
    calc_.resize(end - base());
    if (keep_display_) display_.resize(end - base());
  }
  while (end >= base() && held_end() < end) {
    calc_.append(kCells, ' ');
    if (keep_display_) display_.append(kCells, ' ');
    if (result_.size() < calc_.size()) result_.resize(calc_.size(), ' ');
  }
  show_earlier_results();
  if (earlier_ && writer_->wants_rows() && result_.size() == calc_.size()) {
    // Results of the last row that ran past the sheet's end stay there, as on the whole sheet.
    earlier_->append_cells_past(held_end(), result_);
    shown_rows_ = first_row_ + (result_.size() + kCells - 1) / kCells;
  }
  if (scanned_ > end) scanned_ = end;
  task_ends_.end_of_text();
  // A quote that found no partner quotes nothing.
  if (open_comma_row_ != 0 && (outcome_.comma_row == 0 || open_comma_row_ < outcome_.comma_row))
    outcome_.comma_row = open_comma_row_;
  open_comma_row_ = 0;
}

template <class T>
bool Walker<T>::stretch_ready() const {
  const std::vector<std::uint64_t>& ends = task_ends_.task_ends();
  if (ends.empty()) return false;
  if (rows_ended_) return true;
  // The last task is read up to two cells behind its "=": those must be held.
  const std::uint64_t last_task_reach = ends.back() + engine::kTaskCellsBehindEquals;
  if (task_ends_.quote_open() || last_task_reach > scanned_) return false;
  if (ends.size() < kTasksPerStretch && held_end() - stretch_base() < kStretchCells) return false;
  return last_task_reach <= rows_.sheet_rows() * kCells;  // else rows to come decide
}

template <class T>
typename Walker<T>::StretchEnd Walker<T>::compute_stretch() {
  const std::uint64_t cut = rows_ended_ ? held_end() : scanned_;
  // The engine reads the held cells in place; its search and the next task begin behind the
  // previous task's end, which is the stretch's first cell.
  const std::uint64_t from = stretch_base();
  const std::string_view cells(calc_.data() + (from - base()),
                               static_cast<std::size_t>(cut - from));
  const int previous_task_end = pass_started_ ? 1 : 0;
  engine_.set_previous_task_end(previous_task_end);
  pass_started_ = true;
  host_.lend(from, result_, base());
  std::optional<Refusal> refusal;
  if (strictness_ == Strictness::OrdinaryNumbers) {
    const std::string_view shown(display_.data() + (from - base()), cells.size());
    refusal =
        first_refused_task(cells, shown, previous_task_end, static_cast<int>(from % kCells) + 1);
  }
  host_.refuse_task_at(refusal ? std::optional<int>(refusal->equals_position) : std::nullopt);
  StretchEnd end = StretchEnd::Computed;
  try {
    const Next next = engine_.find_next_task(cells, options_, host_);
    if (next == Next::MainLoop) {
      // The bracket message ends the pass; the tasks before its task are computed.
      outcome_.failed = true;
      note_bracket_message(host_.task_equals());
      end = StretchEnd::PassOver;
    }
  } catch (const TaskRefused&) {
    // Ends the pass as the bracket message does: no handler starts it again.
    outcome_.failed = true;
    host_.leave_task();
    record_computed_tasks();
    note_refusal(from + static_cast<std::uint64_t>(refusal->equals_position), refusal->reason);
    return StretchEnd::PassOver;
  } catch (const Fault& fault) {
    outcome_.failed = true;
    record_computed_tasks();
    const std::optional<std::uint64_t> equals = host_.task_equals();
    const std::size_t messages_before = outcome_.messages.size();
    const Next next = engine_.handle_error(fault, host_);
    note_error(fault.number, equals, messages_before);
    host_.leave_task();
    if (next != Next::FindNextTask) return StretchEnd::PassOver;
    if (keeping_ == Keeping::Streaming) {
      start_again_streamed();
    } else {
      start_again_from_top();
    }
    return StretchEnd::Computed;
  }
  host_.leave_task();
  record_computed_tasks();
  if (end == StretchEnd::PassOver) return end;
  previous_end_ = engine::task_end_of(task_ends_.task_ends().back());
  listed_end_ = previous_end_;
  task_ends_.take_task_ends();
  text_since_previous_end_ = holds_text(previous_end_ + 1, scanned_);
  if (keeping_ == Keeping::Streaming) {
    write_final_rows(scanned_ / kCells);
    drop_rows_before(row_of(previous_end_));
  }
  return end;
}

// The tasks the engine computed since the last record, each behind the one before it.
template <class T>
void Walker<T>::record_computed_tasks() {
  if (!writer_->wants_tasks()) return;
  std::uint64_t task_from = previous_end_;
  for (WalkHost::Computed& c : host_.computed) {
    TaskRecord r;
    r.row = row_of(c.equals);
    r.column = static_cast<int>((c.equals - 1) % kCells) + 1;
    const std::uint64_t from = std::max(task_from + 1, base() + 1);
    r.task = task_text(from, c.equals);
    r.number = plain_number(c.number);
    task_from = c.equals + 1;
    if (keeping_ == Keeping::Streaming) {
      writer_->task(r);
      listed_end_ = engine::task_end_of(c.equals);
      // The first pass's record of the task is replaced by this one.
      if (earlier_) (void)earlier_->next_number();
    } else {
      hold_record(c.equals, std::move(r));
    }
  }
  host_.computed.clear();
}

// The display text from position from up to the cell before the "=", in UTF-8; a task that runs
// over several rows has its rows joined by one blank.
template <class T>
std::string Walker<T>::task_text(std::uint64_t from, std::uint64_t eq) const {
  Text joined;
  while (from < eq) {
    const std::uint64_t row_end = std::min(eq, (row_of(from) + 1) * kCells + 1);
    const Text part = trim(std::string_view(display_).substr(
        static_cast<std::size_t>(from - base() - 1), static_cast<std::size_t>(row_end - from)));
    if (!part.empty()) {
      if (!joined.empty()) joined += ' ';
      joined += part;
    }
    from = row_end;
  }
  return cp437::to_utf8(joined);
}

// With no task end found and nothing but blanks since the previous one, the held rows can go:
// the next task begins behind them.
template <class T>
void Walker<T>::let_go_of_blank_rows() {
  if (keeping_ != Keeping::Streaming || !task_ends_.task_ends().empty() ||
      task_ends_.quote_open() || text_since_previous_end_ || calc_.size() < 2 * kCells) {
    return;
  }
  write_final_rows(scanned_ / kCells);
  previous_end_ = scanned_;  // a blank cell: the engine's search and the task start behind it
  task_ends_.search_behind(previous_end_);
  drop_rows_before(row_of(previous_end_));
}

// A long stretch of rows with text but no task end: their result text is final (no task end
// lies before them), their calculation text is needed only if a task end comes after all.
template <class T>
void Walker<T>::forget_rows_without_task() {
  if (keeping_ != Keeping::Streaming || !task_ends_.task_ends().empty() ||
      task_ends_.holds_quoted_equals() || !rows_.can_go_back()) {
    return;
  }
  if (!forgotten_) {
    if (calc_.size() < kMostRowsWithoutTask * kCells) return;
    forgotten_ = true;
    forgotten_row_ = first_row_;
    forgotten_mark_ = row_marks_.front();
  }
  write_final_rows(scanned_ / kCells);
  drop_rows_before(scanned_ / kCells);
}

template <class T>
void Walker<T>::read_forgotten_rows_again() {
  forgotten_ = false;
  const std::uint64_t end = held_end();
  // The rows not yet written keep their result text (results of earlier tasks may lie over
  // them), the rows read again are written already.
  const Text unwritten = result_.substr(
      std::min(result_.size(), static_cast<std::size_t>((written_rows_ - first_row_) * kCells)));
  rows_.go_back(forgotten_mark_, forgotten_row_);
  calc_.clear();
  display_.clear();
  result_.clear();
  row_marks_.clear();
  first_row_ = forgotten_row_;
  while (held_end() < end) {
    if (!take_row()) throw InputError("hat sich beim Lesen geändert");
  }
  result_.resize(static_cast<std::size_t>((written_rows_ - first_row_) * kCells));
  result_ += unwritten;
}

template <class T>
void Walker<T>::write_final_rows(std::uint64_t end_row) {
  for (; written_rows_ < end_row; ++written_rows_) {
    if (!writer_->wants_rows()) continue;
    const std::size_t at = static_cast<std::size_t>((written_rows_ - first_row_) * kCells);
    writer_->row(result_.data() + at);
  }
}

template <class T>
void Walker<T>::drop_rows_before(std::uint64_t row) {
  if (row <= first_row_) return;
  const auto cells = static_cast<std::size_t>((row - first_row_) * kCells);
  calc_.erase(0, cells);
  if (keep_display_) display_.erase(0, cells);
  row_marks_.erase(row_marks_.begin(),
                   row_marks_.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(
                                            row - first_row_, row_marks_.size())));
  result_.erase(0, std::min(cells, result_.size()));
  first_row_ = row;
}

// After the first error the program's handler goes on from the sheet's second cell: every task
// is computed again, with the lists as they are.
template <class T>
void Walker<T>::start_again_from_top() {
  // The handler's previous task end counts from the sheet's first cell, not the stretch's.
  previous_end_ = static_cast<std::uint64_t>(engine_.previous_task_end());
  task_ends_.start_over(previous_end_);
  text_since_previous_end_ = false;
  const std::uint64_t end = scanned_;
  const bool ended = rows_ended_;
  rows_ended_ = false;
  scan(1, end);
  if (ended) end_of_rows();
}

// Streaming: after the first error the rows are read again from the top for the pass that starts
// there. The first pass's output is not written: its result text and numbers are read back from
// it for the cells and tasks the new pass does not compute again.
template <class T>
void Walker<T>::start_again_streamed() {
  // The rows the first pass still holds go to its held output as well (the new pass reads them
  // back from there, as the rows before them), all but cells past its last whole row.
  const std::uint64_t whole_rows = first_row_ + result_.size() / kCells;
  write_final_rows(whole_rows);
  earlier_ = std::make_unique<EarlierPass>(
      writer_->sink(), writer_->format(), whole_rows,
      result_.substr(static_cast<std::size_t>((whole_rows - first_row_) * kCells)));
  release(result_);
  writer_ = &start_again_();
  outcome_.started_again = true;
  rows_.go_back(0, 0);
  calc_.clear();
  display_.clear();
  row_marks_.clear();
  first_row_ = 0;
  written_rows_ = 1;
  rows_ended_ = false;
  scanned_ = 0;
  previous_end_ = static_cast<std::uint64_t>(engine_.previous_task_end());
  listed_end_ = previous_end_;
  task_ends_.start_over(previous_end_);
  text_since_previous_end_ = false;
  forgotten_ = false;
  // The comma notice is looked for again over every row.
  quote_open_ = false;
  counted_rows_ = 0;
  open_comma_row_ = 0;
  outcome_.comma_row = 0;
}

// Each row that comes into the result text after the start again shows first what the first pass
// left on it.
template <class T>
void Walker<T>::show_earlier_results() {
  if (!earlier_ || !writer_->wants_rows()) return;
  const std::uint64_t rows = first_row_ + result_.size() / kCells;
  for (std::uint64_t row = std::max(shown_rows_, first_row_); row < rows; ++row) {
    earlier_->result_row(row, result_.data() + (row - first_row_) * kCells);
  }
  shown_rows_ = std::max(shown_rows_, rows);
}

// The tasks found behind the last one written out, after the pass ended: those the first pass
// computed (before the start again) with its result, the one it stopped at, and the rest not
// computed.
template <class T>
void Walker<T>::list_tasks_found() {
  for (const std::uint64_t equals : task_ends_.task_ends()) {
    if (equals < listed_end_) continue;
    TaskRecord r;
    r.row = row_of(equals);
    r.column = static_cast<int>((equals - 1) % kCells) + 1;
    r.task = task_text(std::max(listed_end_ + 1, base() + 1), equals);
    std::optional<std::string> number;
    if (earlier_) number = earlier_->next_number();
    if (number) {
      r.number = std::move(*number);
    } else {
      mark_not_computed(r, equals);
    }
    writer_->task(r);
    listed_end_ = engine::task_end_of(equals);
  }
  task_ends_.take_task_ends();
}

template <class T>
void Walker<T>::show_no_equals_notice() {
  engine_.set_previous_task_end(0);
  engine_.find_next_task(std::string_view(), options_, host_);
}

template <class T>
void Walker<T>::finish_rows() {
  // The rest of the sheet as it stands, and the results written past its end.
  // Streaming with task records: the tasks the pass did not reach are listed as the rows come,
  // and the rows from the first of them on are held for its task text.
  const bool listing = keeping_ == Keeping::Streaming && writer_->wants_tasks();
  for (;;) {
    if (keeping_ == Keeping::Streaming) {
      if (listing) list_tasks_found();
      write_final_rows(held_end() / kCells);
      std::uint64_t drop_to = held_end() / kCells;
      if (listing) drop_to = std::min(drop_to, listed_end_ == 0 ? first_row_ : row_of(listed_end_));
      drop_rows_before(drop_to);
    }
    if (rows_ended_) break;
    if (!(listing ? read_row() : take_row())) end_of_rows();
  }
  const std::uint64_t end_row = first_row_ + (result_.size() + kCells - 1) / kCells;
  result_.resize(static_cast<std::size_t>((end_row - first_row_) * kCells), ' ');
  write_final_rows(end_row);
  if (!writer_->wants_tasks() || keeping_ == Keeping::Streaming) return;
  if (stops_.empty()) {
    for (const TaskRecord& r : held_records_) writer_->task(r);
  } else {
    write_all_tasks();
  }
}

// An error box: its message gets the error's number and text. The handler computes the sheet
// once more from the top and ends at the next error; a box of the same number repeats the first
// for the screen and is not reported again.
template <class T>
void Walker<T>::note_error(int number, std::optional<std::uint64_t> equals,
                           std::size_t messages_before) {
  const bool repeated = !stops_.empty() && stops_.front().error == number;
  if (outcome_.messages.size() > messages_before) {
    if (repeated) {
      outcome_.messages.resize(messages_before);
    } else {
      Message& m = outcome_.messages.back();
      m.error = number;
      m.text = cp437::to_utf8(trim(engine::error_message(number)));
    }
  }
  if (!repeated && equals)
    stops_.push_back({*equals, number, cp437::to_utf8(trim(engine::error_message(number)))});
}

template <class T>
void Walker<T>::note_bracket_message(std::optional<std::uint64_t> equals) {
  if (!equals) return;
  const bool shown = !outcome_.messages.empty() && outcome_.messages.back().row;
  stops_.push_back({*equals, std::nullopt, shown ? outcome_.messages.back().text : std::string()});
}

// A task --strict refuses: an error of its own number, with the reason as its text.
template <class T>
void Walker<T>::note_refusal(std::uint64_t equals, const std::string& reason) {
  Message m;
  m.row = row_of(equals);
  m.column = static_cast<int>((equals - 1) % kCells) + 1;
  m.error = err::kNotOrdinaryNumber;
  m.text = reason;
  outcome_.messages.push_back(std::move(m));
  stops_.push_back({equals, err::kNotOrdinaryNumber, reason});
}

// A task computed again (the pass started over) replaces its record; the others come behind.
template <class T>
void Walker<T>::hold_record(std::uint64_t equals, TaskRecord r) {
  const auto at = std::lower_bound(held_equals_.begin(), held_equals_.end(), equals);
  if (at != held_equals_.end() && *at == equals) {
    held_records_[static_cast<std::size_t>(at - held_equals_.begin())] = std::move(r);
    return;
  }
  held_records_.insert(held_records_.begin() + (at - held_equals_.begin()), std::move(r));
  held_equals_.insert(at, equals);
}

// A task without a result: the error the pass stopped at, where it stopped there.
template <class T>
void Walker<T>::mark_not_computed(TaskRecord& r, std::uint64_t equals) const {
  r.status = TaskStatus::NotComputed;
  for (const Stop& stop : stops_) {
    if (stop.equals != equals) continue;
    r.status = TaskStatus::Error;
    r.error = stop.error;
    r.reason = stop.reason;
  }
}

// After a stop, every task of the sheet (all its rows are held): computed, the task the pass
// stopped at, or not computed.
template <class T>
void Walker<T>::write_all_tasks() {
  engine::TaskEndScanner all;
  all.scan(calc_.data() - base(), base() + 1, calc_.size());
  all.end_of_text();
  std::uint64_t task_from = base();
  for (const std::uint64_t equals : all.task_ends()) {
    const auto found = std::lower_bound(held_equals_.begin(), held_equals_.end(), equals);
    if (found != held_equals_.end() && *found == equals) {
      writer_->task(held_records_[static_cast<std::size_t>(found - held_equals_.begin())]);
    } else {
      TaskRecord r;
      r.row = row_of(equals);
      r.column = static_cast<int>((equals - 1) % kCells) + 1;
      r.task = task_text(std::max(task_from + 1, base() + 1), equals);
      mark_not_computed(r, equals);
      writer_->task(r);
    }
    task_from = equals + 1;
  }
}

template <class T>
WalkOutcome Walker<T>::run() {
  engine_.set_previous_task_end(0);
  for (;;) {
    while (!stretch_ready()) {
      if (rows_ended_) break;
      if (!read_row()) {
        if (forgotten_ && task_ends_.holds_quoted_equals()) read_forgotten_rows_again();
        end_of_rows();
      } else if (forgotten_ &&
                 (!task_ends_.task_ends().empty() || task_ends_.holds_quoted_equals())) {
        read_forgotten_rows_again();
      } else {
        let_go_of_blank_rows();
        forget_rows_without_task();
      }
    }
    if (task_ends_.task_ends().empty()) break;
    if (compute_stretch() == StretchEnd::PassOver) break;
  }
  if (!pass_started_) show_no_equals_notice();
  finish_rows();
  return outcome_;
}

}  // namespace

template <class T>
WalkOutcome walk_sheet(engine::Engine<T>& engine, const engine::CalcOptions& options,
                       RowSource& rows, Writer& writer, Keeping keeping, Strictness strictness,
                       const StartAgainWriter& start_again) {
  Walker<T> walker(engine, options, rows, writer, keeping, strictness, start_again);
  return walker.run();
}

template WalkOutcome walk_sheet<double>(engine::Engine<double>&, const engine::CalcOptions&,
                                        RowSource&, Writer&, Keeping, Strictness,
                                        const StartAgainWriter&);
template WalkOutcome walk_sheet<float>(engine::Engine<float>&, const engine::CalcOptions&,
                                       RowSource&, Writer&, Keeping, Strictness,
                                       const StartAgainWriter&);

}  // namespace weza::wezcalc
