// Finding and computing the worked examples of the help texts (see worked_examples.hpp).
#include "worked_examples.hpp"

#include <stdexcept>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/host.hpp"
#include "help_sources.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {

using namespace weza::literals;

namespace {

constexpr char kOpen = '\xAF';   // »
constexpr char kClose = '\xAE';  // «

// Records what a pass shows, so that results and message boxes can be compared afterwards.
class RecordingHost final : public engine::CalcHost {
 public:
  struct Shown {
    int line;  // the sheet line of the task's "="
    Text text;
  };
  std::vector<Shown> results;
  std::vector<std::vector<Text>> boxes;

  void pass_started() override {}
  void pass_found_no_task() override {}
  void task_started(int) override {}
  void show_result(const engine::TaskResult& r) override {
    results.push_back({r.equals_position / sheet::kSheetColumns, Text(r.shown)});
  }
  void message_box(std::string_view, const std::vector<Text>& lines) override {
    boxes.push_back(lines);
  }
  void bell() override {}
  void print_line(std::string_view) override {}
};

// Applies a quoted marker (a status line word) to the settings; false when the quotation is no
// marker.
bool apply_marker(const Text& q, Settings& s) {
  if (q == "RUNDEN IST AN") {
    s.rounding = engine::Rounding::On;
  } else if (q == "RUNDEN IST AUS") {
    s.rounding = engine::Rounding::Off;
  } else {
    return false;
  }
  return true;
}

bool is_number_reply(const Text& t) {
  return !t.empty() && t.find_first_not_of("+-.0123456789") == Text::npos;
}

bool is_unit_reply(const Text& t) {
  return !t.empty() && t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == Text::npos;
}

// Applies the keys written in plain text: »F4 200«, »F6 19« and »ALT+E EUR«, each key with one
// blank before its reply. True when the text held one.
bool apply_key_markers(const Text& text, Settings& s) {
  // Split at every blank: a key with two blanks behind it is followed by an empty word.
  std::vector<Text> words(1);
  for (const char c : text) {
    if (c == ' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  bool found = false;
  for (std::size_t k = 0; k + 1 < words.size(); ++k) {
    const Text& key = words[k];
    const Text& reply = words[k + 1];
    if ((key == "F4" || key == "F6") && is_number_reply(reply)) {
      (key == "F4" ? s.bang : s.query) = reply;
      found = true;
    } else if (key == "ALT+E" && is_unit_reply(reply)) {
      s.unit = " " + reply;
      found = true;
    }
  }
  return found;
}

// A row that begins with an edition's name and a blank tells of that edition from there on.
bool apply_edition_row(const Text& row, Settings& s) {
  if (left(row, 4) == "wez ") {
    s.precision = engine::Precision::Single;
  } else if (left(row, 5) == "weza ") {
    s.precision = engine::Precision::Double;
  } else {
    return false;
  }
  return true;
}

}  // namespace

Text typed_calc_text(const Text& display) {
  Text calc = display;
  for (char& c : calc) {
    if (c == '%') c = '\xAC';
    if (c == ',') c = ' ';
  }
  return calc;
}

std::vector<Group> find_examples(const std::vector<Text>& rows) {
  std::vector<Group> groups;
  Settings settings;
  bool open_group = false;  // the last example row joins the next one
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Text& row = rows[r];
    const int row_number = static_cast<int>(r) + 1;
    bool row_has_example = false;
    if (apply_edition_row(row, settings)) open_group = false;
    int from = 1;
    for (;;) {
      const int open = instr(row, kOpen, from);
      if (apply_key_markers(mid(row, from, open == 0 ? len(row) - from + 1 : open - from),
                            settings)) {
        open_group = false;
      }
      if (open == 0) break;
      const int close = instr(row, kClose, open + 1);
      if (close == 0) {
        throw std::runtime_error("row " + std::to_string(row_number) + ": » without «");
      }
      const Text quoted = mid(row, open + 1, close - open - 1);
      from = close + 1;
      const int eq = instr(quoted, '=');
      if (eq == 0) {
        if (apply_marker(trim(quoted), settings)) open_group = false;
        continue;
      }
      Example example{row_number, trim_left(left(quoted, eq)), trim(mid(quoted, eq + 1))};
      // A bare task takes the next quotation of its row as the message of its box, if that
      // quotation is neither a task nor a marker.
      if (example.expected.empty()) {
        const int next_open = instr(row, kOpen, from);
        const int next_close = next_open == 0 ? 0 : instr(row, kClose, next_open + 1);
        if (next_close != 0) {
          const Text message = trim(mid(row, next_open + 1, next_close - next_open - 1));
          Settings probe = settings;
          if (instr(message, '=') == 0 && !apply_marker(message, probe)) {
            example.expected = message;
            example.in_box = true;
            from = next_close + 1;
          }
        }
      }
      // A box ends the pass, so a task with a box message starts a sheet of its own; the bare
      // tasks below it stay in its sheet.
      if (!open_group || example.in_box) {
        groups.push_back(Group{settings, {}});
        open_group = true;
      }
      groups.back().examples.push_back(example);
      row_has_example = true;
    }
    if (!row_has_example) open_group = false;
  }
  return groups;
}

std::vector<Outcome> compute(const Group& group) {
  auto calc = engine::make_calculator(group.settings.precision);
  calc->set_placeholder('!', group.settings.bang);
  calc->set_placeholder('?', group.settings.query);
  engine::CalcOptions options;
  options.rounding = group.settings.rounding;
  options.unit = group.settings.unit;

  // One task per sheet line from line 1; a group never reaches past the first screen (rows 2
  // to 24), so every result would be shown.
  if (group.examples.size() > 23) throw std::runtime_error("more than 23 examples in one group");
  std::vector<Text> tasks;
  for (const auto& e : group.examples) {
    if (len(e.task) > 77) throw std::runtime_error("example task longer than 77 characters");
    tasks.push_back(e.task);
  }
  sheet::SheetTexts sheet = lay_out(tasks, 1);

  RecordingHost host;
  bool failed = false;
  try {
    calc->find_next_task(sheet.calc(), options, host);
  } catch (const Fault& fault) {
    calc->handle_error(fault, host);
    failed = true;
  }
  failed = failed || !host.boxes.empty();

  std::vector<Outcome> out(group.examples.size());
  for (const auto& shown : host.results) {
    const std::size_t i = static_cast<std::size_t>(shown.line - 1);
    if (i >= out.size() || out[i].reached) throw std::runtime_error("result on an unexpected row");
    out[i].reached = true;
    out[i].result = trim(shown.text);
  }
  // The results come in sheet order, so the task after the last one shown is the one that
  // stopped the pass.
  if (failed && host.results.size() < out.size()) {
    Outcome& stopped = out[host.results.size()];
    stopped.reached = true;
    for (const auto& line : host.boxes.front()) stopped.message_lines.push_back(trim(line));
  }
  return out;
}

}  // namespace weza::test
