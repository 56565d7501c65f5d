// Sheet file bytes (see sheet_format.hpp).
#include "sheet/sheet_format.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/fault.hpp"
#include "engine/symbols.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::sheet {

namespace {

constexpr char kEndMark = 0x1A;

bool line_end(char c) {
  return c == '\r' || c == '\n' || c == kEndMark;
}

// One item by the reader's rule, advancing at; nothing at the end of the data.
std::optional<Text> read_item(std::string_view b, std::size_t& at) {
  while (at < b.size() && b[at] == ' ') ++at;
  if (at >= b.size() || b[at] == kEndMark) return std::nullopt;
  Text item;
  if (b[at] == '"') {
    const auto close = b.find('"', at + 1);
    const std::size_t stop = close == std::string_view::npos ? b.size() : close;
    item = Text(b.substr(at + 1, stop - at - 1));
    at = stop == b.size() ? stop : stop + 1;
    // Whatever follows the closing quote up to the separator is passed over.
    while (at < b.size() && b[at] != ',' && !line_end(b[at])) ++at;
  } else {
    const std::size_t start = at;
    while (at < b.size() && b[at] != ',' && !line_end(b[at])) ++at;
    item = Text(b.substr(start, at - start));
  }
  if (at < b.size() && b[at] == ',') {
    ++at;
  } else if (at < b.size() && b[at] == '\r') {
    ++at;
    if (at < b.size() && b[at] == '\n') ++at;
  } else if (at < b.size() && b[at] == '\n') {
    ++at;
  }
  return trim_right(item);
}

int clamp_counter(long value) {
  return static_cast<int>(std::clamp<long>(value, kScrollCounterMin, kScrollCounterMax));
}

// The counter item as a whole number of 16 bits; a text that is no number reads as 0. A larger
// value is clamped rather than refused: such files exist, and refusing them loses a sheet over a
// number nothing else reads.
int whole_number(const Text& item) {
  const Text t = trim(item);
  std::size_t i = 0;
  bool minus = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  long value = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
    value = std::min<long>(value * 10 + (t[i] - '0'), 1L << 20);  // past the limit is enough
  return clamp_counter(minus ? -value : value);
}

// A line end or the end mark inside a text would cut its line short and shift everything after
// it: the file holds a blank in that cell instead (typed with Ctrl+J, or pasted).
Text line_safe(Text t) {
  for (char& ch : t)
    if (line_end(ch)) ch = ' ';
  return t;
}

// Items read by the reader's rule, or nothing past the end of the data before the third.
std::optional<SheetItems> try_decode_sheet_items(std::string_view bytes) {
  std::size_t at = 0;
  SheetItems items;
  Text* const texts[] = {&items.item1, &items.item2};
  for (Text* text : texts) {
    auto item = read_item(bytes, at);
    if (!item) return std::nullopt;
    *text = std::move(*item);
  }
  const auto counter = read_item(bytes, at);
  if (!counter) return std::nullopt;
  items.scroll_counter = whole_number(*counter);
  return items;
}

// The third line a sign or blank and digits, as the writer puts the counter there.
bool counter_line_is_a_number(std::string_view bytes) {
  std::size_t at = 0;
  for (int line = 0; line < 2; ++line) {
    at = bytes.find('\n', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  std::size_t end = at;
  while (end < bytes.size() && !line_end(bytes[end])) ++end;
  const Text counter = trim(bytes.substr(at, end - at));
  std::size_t i = !counter.empty() && (counter[0] == '-' || counter[0] == '+') ? 1 : 0;
  if (i >= counter.size()) return false;
  for (; i < counter.size(); ++i)
    if (counter[i] < '0' || counter[i] > '9') return false;
  return true;
}

}  // namespace

std::string encode_sheet(const Text& calc, const Text& display, int scroll_counter) {
  scroll_counter = clamp_counter(scroll_counter);
  Text shown = line_safe(display);
  std::replace(shown.begin(), shown.end(), ',', engine::sym::kCommaMark);
  std::string out;
  out.reserve(calc.size() + shown.size() + 16);
  out += "A" + line_safe(calc) + "\r\n";
  out += "A" + shown + "\r\n";
  out += (scroll_counter < 0 ? "-" : " ") + std::to_string(std::abs(scroll_counter)) + " \r\n";
  out += kEndMark;
  return out;
}

SheetItems decode_sheet_items(std::string_view bytes) {
  auto items = try_decode_sheet_items(bytes);
  if (!items) throw_fault(weza::err::kInputPastEnd);
  return std::move(*items);
}

std::optional<SheetItems> sheet_file_items(std::string_view bytes) {
  auto items = try_decode_sheet_items(bytes);
  if (!items || !items->item1.starts_with('A') || !items->item2.starts_with('A') ||
      !counter_line_is_a_number(bytes))
    return std::nullopt;
  return items;
}

Text with_commas(Text display) {
  std::replace(display.begin(), display.end(), engine::sym::kCommaMark, ',');
  return display;
}

SheetPair plain_load_texts(const SheetItems& items) {
  SheetPair out{mid(items.item1, 2), with_commas(mid(items.item2, 2))};
  // The reader drops trailing blanks, so a long sheet comes back ragged; both texts get the rows
  // that hold the longer one, so that they stay aligned cell for cell.
  const int longer = std::max(len(out.calc), len(out.display));
  const int rows = (longer + sheet::kSheetColumns - 1) / sheet::kSheetColumns;
  const int common = std::max(sheet::kNewSheetCells, rows * sheet::kSheetColumns);
  out.calc.resize(static_cast<std::size_t>(common), ' ');
  out.display.resize(static_cast<std::size_t>(common), ' ');
  return out;
}

}  // namespace weza::sheet
