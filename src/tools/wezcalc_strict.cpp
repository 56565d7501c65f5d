// wezcalc --strict (see wezcalc_strict.hpp). Each rule looks at the cells of a task in front of
// its "=" as the engine reads them (quoted stretches blank, the characters it does not know
// cleaned to blanks) and at the display text for the comma, which the calculation text lacks.
// The first place in the task where a rule finds a number read otherwise than it is written
// refuses the task.
#include "tools/wezcalc_strict.hpp"

#include <cstddef>
#include <utility>

#include "core/cp437.hpp"
#include "core/text.hpp"
#include "engine/evaluate.hpp"
#include "engine/task_search.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::wezcalc {

namespace {

constexpr int kRowCells = sheet::kSheetColumns;
// A number quoted in a reason keeps this many cells at each end; what lies between is cut.
constexpr std::size_t kQuotedEnd = 12;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
// What the engine's number reading takes into a number (besides the blanks it skips).
bool is_number_cell(char c) {
  return is_digit(c) || c == '.';
}
bool is_exponent_letter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// A character the engine keeps that has no function in a calculation: the reading of a number
// stops at it, and digits behind it in the segment are not read. Named as a reason says it.
const char* stop_without_function(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 0x15:
      return "§";
    case 0x23:
      return "#";
    case 0x25:
      return "%";
    case 0xE7:
      return "τ";
    case 0xFF:
      return "geschütztes Leerzeichen";
    default:
      return nullptr;
  }
}

// The cells of one task in front of its "=".
class TaskCells {
 public:
  // calc: the calculation text's cells; blanked: the same with the quoted stretches blank (as the
  // engine's search gives them); first_column: the sheet column of the first cell.
  TaskCells(std::string_view calc, std::string_view blanked, std::string_view display,
            int first_column)
      : calc_(blanked), display_(display), first_column_(first_column) {
    display_.resize(calc_.size(), ' ');
    // A quote the search blanked opens or closes a quoted stretch; its display cells are no
    // number's either.
    bool quoted = false;
    for (std::size_t i = 0; i < calc_.size(); ++i) {
      const bool quote = calc[i] == '"' && blanked[i] == ' ';
      if (quote) quoted = !quoted;
      if (quote || quoted) display_[i] = ' ';
    }
    cleaned_ = engine::clean_text(calc_);
  }

  // The first number read otherwise than written, as the reason says it; none when there is none.
  std::optional<std::string> refusal() const {
    const std::size_t n = cleaned_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (display_[i] == ',' && i > 0 && i + 1 < n && is_digit(display_[i - 1]) &&
          is_digit(display_[i + 1])) {
        return said("Komma in der Zahl", number_start(display_, i - 1),
                    number_end(display_, i + 1));
      }
      if (is_exponent_letter(calc_[i]) && i > 0 && is_number_cell(calc_[i - 1])) {
        std::size_t j = i + 1;
        if (j < n && (calc_[j] == '+' || calc_[j] == '-')) ++j;
        if (j < n && is_digit(calc_[j]) && has_digit(calc_, number_start(calc_, i - 1), i)) {
          return said("Exponent in der Zahl", number_start(calc_, i - 1), number_end(calc_, j));
        }
      }
      const char c = cleaned_[i];
      const std::size_t next = next_not_blank(i + 1);
      const bool number_next = next < n && is_number_cell(cleaned_[next]) &&
                               has_digit(cleaned_, next, number_end(cleaned_, next));
      if (const char* stop = stop_without_function(c); stop != nullptr && number_next) {
        return said(std::string(stop) + " vor der Zahl", number_start(cleaned_, i),
                    number_end(cleaned_, next));
      }
      // A bracket's value is written in where the bracket was: digits beside it join it.
      if (c == ')' && next < n && (is_number_cell(cleaned_[next]) || cleaned_[next] == '(')) {
        return said("Klammer ohne Rechenzeichen", i,
                    cleaned_[next] == '(' ? next + 1 : number_end(cleaned_, next));
      }
      if (is_number_cell(c) && next < n && cleaned_[next] == '(' &&
          !is_number_cell(cleaned_[i + 1])) {
        return said("Klammer ohne Rechenzeichen", number_start(cleaned_, i), next + 1);
      }
      if (c == '.' && i > 0 && is_number_cell(cleaned_[i - 1]) &&
          cleaned_.find('.', number_start(cleaned_, i - 1)) < i &&
          has_digit(cleaned_, i, number_end(cleaned_, i))) {
        return said("zweiter Punkt in der Zahl", number_start(cleaned_, i),
                    number_end(cleaned_, i));
      }
      // Blanks are skipped inside a number: the digits on both sides are one number.
      if (c == ' ' && i > 0 && is_number_cell(cleaned_[i - 1]) && number_next) {
        return said(gap_kind(i, next), number_start(cleaned_, i - 1), number_end(cleaned_, next));
      }
    }
    return std::nullopt;
  }

 private:
  static std::size_t number_start(const Text& t, std::size_t at) {
    while (at > 0 && is_number_cell(t[at - 1])) --at;
    return at;
  }
  static std::size_t number_end(const Text& t, std::size_t at) {
    while (at < t.size() && is_number_cell(t[at])) ++at;
    return at;
  }
  static bool has_digit(const Text& t, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (is_digit(t[i])) return true;
    }
    return false;
  }
  std::size_t next_not_blank(std::size_t from) const {
    while (from < cleaned_.size() && cleaned_[from] == ' ') ++from;
    return from;
  }

  // What lies in the blank cells from..to-1 of the engine's reading, as the display shows it.
  std::string gap_kind(std::size_t from, std::size_t to) const {
    bool text = false, comma = false, row_end = false;
    for (std::size_t i = from; i <= to; ++i) {
      if ((first_column_ - 1 + static_cast<long>(i)) % kRowCells == 0) row_end = true;
      if (i == to || display_[i] == ' ') continue;
      (display_[i] == ',' ? comma : text) = true;
    }
    if (text) return "Text in der Zahl";
    if (comma) return "Komma in der Zahl";
    return row_end ? "Zeilenende in der Zahl" : "Leerzeichen in der Zahl";
  }

  // The reason with the display cells from..to-1 in quotes, each run of blanks as one.
  std::string said(const std::string& kind, std::size_t from, std::size_t to) const {
    Text shown;
    for (std::size_t i = from; i < to; ++i) {
      if (display_[i] == ' ' && !shown.empty() && shown.back() == ' ') continue;
      shown.push_back(display_[i]);
    }
    std::string number = cp437::to_utf8(shown);
    if (shown.size() > 2 * kQuotedEnd + 1) {
      number = cp437::to_utf8(shown.substr(0, kQuotedEnd)) + "…" +
               cp437::to_utf8(shown.substr(shown.size() - kQuotedEnd));
    }
    return kind + " „" + number + "“";
  }

  Text calc_;     // the calculation cells, quoted stretches blank
  Text display_;  // the display cells, quoted stretches blank
  Text cleaned_;  // the calculation cells as the engine's cleaning leaves them
  int first_column_;
};

}  // namespace

std::optional<Refusal> first_refused_task(std::string_view calc, std::string_view display,
                                          int previous_task_end, int first_column) {
  // The tasks as the engine's pass over these cells finds them, each behind the one before.
  const engine::TaskSearch search(calc);
  int previous = previous_task_end;
  while (const std::optional<engine::TaskPlace> task = search.next_task(previous)) {
    const auto start = static_cast<std::size_t>(task->start - 1);
    const auto count = static_cast<std::size_t>(task->equals - task->start);
    const std::string_view shown =
        start < display.size() ? display.substr(start, count) : std::string_view();
    const TaskCells cells(calc.substr(start, count), search.task_text(*task).substr(0, count),
                          shown, (first_column - 1 + task->start - 1) % kRowCells + 1);
    if (std::optional<std::string> reason = cells.refusal()) {
      return Refusal{task->equals, std::move(*reason)};
    }
    previous = engine::task_end_of(task->equals);
  }
  return std::nullopt;
}

}  // namespace weza::wezcalc
