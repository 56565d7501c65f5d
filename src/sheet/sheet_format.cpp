// Sheet file bytes (see sheet_format.hpp).
#include "sheet/sheet_format.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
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

// The first of the characters from at on, or the end of the data. Each is looked for by memchr
// only up to the nearest one found so far: a big sheet's lines are megabytes, which a scan byte
// by byte for several characters at once crosses several times slower.
std::size_t first_of(std::string_view b, std::size_t at, std::initializer_list<char> chars) {
  std::size_t end = b.size();
  for (const char c : chars) {
    const std::size_t found = b.substr(0, end).find(c, at);
    if (found != std::string_view::npos) end = found;
  }
  return std::max(end, std::min(at, b.size()));
}

// The end of an item: a comma, a line end or the end mark.
std::size_t separator_from(std::string_view b, std::size_t at) {
  return first_of(b, at, {'\r', '\n', kEndMark, ','});
}

// One item by the reader's rule, advancing at; nothing at the end of the data. The item is a
// stretch of the bytes: the reader's blanks at its end are cut off, nothing is copied.
std::optional<std::string_view> read_item(std::string_view b, std::size_t& at) {
  while (at < b.size() && b[at] == ' ') ++at;
  if (at >= b.size() || b[at] == kEndMark) return std::nullopt;
  std::string_view item;
  if (b[at] == '"') {
    const auto close = b.find('"', at + 1);
    const std::size_t stop = close == std::string_view::npos ? b.size() : close;
    item = b.substr(at + 1, stop - at - 1);
    at = stop == b.size() ? stop : stop + 1;
    // Whatever follows the closing quote up to the separator is passed over.
    at = separator_from(b, at);
  } else {
    const std::size_t start = at;
    at = separator_from(b, at);
    item = b.substr(start, at - start);
  }
  if (at < b.size() && b[at] == ',') {
    ++at;
  } else if (at < b.size() && b[at] == '\r') {
    ++at;
    if (at < b.size() && b[at] == '\n') ++at;
  } else if (at < b.size() && b[at] == '\n') {
    ++at;
  }
  const std::size_t kept = item.find_last_not_of(' ');
  return item.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
}

int clamp_counter(long value) {
  return static_cast<int>(std::clamp<long>(value, kScrollCounterMin, kScrollCounterMax));
}

// The counter item as a whole number of 16 bits; a text that is no number reads as 0. A larger
// value is clamped rather than refused: such files exist, and refusing them loses a sheet over a
// number nothing else reads.
int whole_number(std::string_view item) {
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
// it: the file holds a blank in that cell instead (typed with Ctrl+J, or pasted). A NUL byte
// marks a damaged file, so the writer never writes one either.
Text line_safe(Text t) {
  for (char& ch : t)
    if (line_end(ch) || ch == '\0') ch = ' ';
  return t;
}

// Items read by the reader's rule, or nothing past the end of the data before the third.
std::optional<SheetItemViews> try_decode_sheet_items(std::string_view bytes) {
  std::size_t at = 0;
  SheetItemViews items;
  for (std::string_view* text : {&items.item1, &items.item2}) {
    const auto item = read_item(bytes, at);
    if (!item) return std::nullopt;
    *text = *item;
  }
  const auto counter = read_item(bytes, at);
  if (!counter) return std::nullopt;
  items.scroll_counter = whole_number(*counter);
  return items;
}

SheetItems held(const SheetItemViews& views) {
  return {Text(views.item1), Text(views.item2), views.scroll_counter};
}

// The counter line as the writer writes it: blanks, a sign or none, digits, blanks.
bool is_counter_line(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (line[i] == '-' || line[i] == '+') ++i;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  return i > digits && line.find_first_not_of(' ', i) == std::string_view::npos;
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
  return is_counter_line(bytes.substr(at, end - at));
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

void refuse_damaged_sheet(std::string_view b) {
  if (b.empty() || b[0] != 'A') return;
  if (b.find('\0') != std::string_view::npos) throw_fault(weza::err::kSheetNulBytes);
  // The three lines, each ended by CR LF (or a bare CR or LF, as the reader takes them too).
  std::string_view lines[3];
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) {
    // Not find_first_of, which looks each byte up in the set by a call of its own: that was a
    // third of opening a big sheet.
    std::size_t end = first_of(b, at, {'\r', '\n', kEndMark});
    if (end == b.size()) end = std::string_view::npos;
    if (end == std::string_view::npos || b[end] == kEndMark) {
      // The data ends before line k + 1 or inside it: the next line is the first one missing.
      const int first_missing = (end > at ? k + 1 : k) + 1;
      throw_fault(first_missing == 2   ? weza::err::kSheetLine2Missing
                  : first_missing == 3 ? weza::err::kSheetLine3Missing
                                       : weza::err::kSheetEndMissing);
    }
    lines[k] = b.substr(at, end - at);
    at = end + 1;
    if (b[end] == '\r' && at < b.size() && b[at] == '\n') ++at;
  }
  if (at >= b.size() || b[at] != kEndMark) throw_fault(weza::err::kSheetEndMissing);
  if (lines[1].empty() || lines[1][0] != 'A') throw_fault(weza::err::kSheetLine2Wrong);
  if (lines[0].find(',') != std::string_view::npos || lines[1].find(',') != std::string_view::npos)
    throw_fault(weza::err::kSheetCommaInText);
  if (lines[0].size() != lines[1].size()) throw_fault(weza::err::kSheetTextsUnequal);
  if (!is_counter_line(lines[2])) throw_fault(weza::err::kSheetCounterWrong);
}

SheetItems decode_sheet_items(std::string_view bytes) {
  const auto items = try_decode_sheet_items(bytes);
  if (!items) throw_fault(weza::err::kInputPastEnd);
  return held(*items);
}

std::optional<SheetItemViews> sheet_file_item_views(std::string_view bytes) {
  const auto items = try_decode_sheet_items(bytes);
  if (!items || !items->item1.starts_with('A') || !items->item2.starts_with('A') ||
      !counter_line_is_a_number(bytes))
    return std::nullopt;
  return items;
}

std::optional<SheetItems> sheet_file_items(std::string_view bytes) {
  const auto items = sheet_file_item_views(bytes);
  if (!items) return std::nullopt;
  return held(*items);
}

SheetItemViews load_sheet_item_views(std::string_view bytes) {
  refuse_damaged_sheet(bytes);
  const auto items = sheet_file_item_views(bytes);
  if (!items) throw_fault(weza::err::kNotASheetFile);
  return *items;
}

SheetItems load_sheet_items(std::string_view bytes) {
  return held(load_sheet_item_views(bytes));
}

Text with_commas(Text display) {
  std::replace(display.begin(), display.end(), engine::sym::kCommaMark, ',');
  return display;
}

namespace {

// The reader drops trailing blanks, so a long sheet comes back ragged; both texts get the rows
// that hold the longer one, so that they stay aligned cell for cell.
std::size_t common_length(std::string_view calc, std::string_view display) {
  const int longer = static_cast<int>(std::max(calc.size(), display.size()));
  const int rows = (longer + sheet::kSheetColumns - 1) / sheet::kSheetColumns;
  return static_cast<std::size_t>(std::max(sheet::kNewSheetCells, rows * sheet::kSheetColumns));
}

// A text copied once, into room for its whole length.
Text padded_copy(std::string_view cells, std::size_t common) {
  Text t;
  t.reserve(common);
  t.append(cells);
  t.resize(common, ' ');
  return t;
}

}  // namespace

namespace {

// The two texts of a plain load as stretches of the items (first characters dropped), and the
// length both get.
struct LoadStretches {
  std::string_view calc, display;
  std::size_t common;
};

LoadStretches load_stretches(const SheetItemViews& items) {
  const std::string_view calc = items.item1.substr(std::min<std::size_t>(1, items.item1.size()));
  const std::string_view display = items.item2.substr(std::min<std::size_t>(1, items.item2.size()));
  return {calc, display, common_length(calc, display)};
}

Text display_text_of(const LoadStretches& s) {
  return with_commas(padded_copy(s.display, s.common));
}

// The pages wholly inside [from, to) go back to the system at once; a page written again is a
// fresh one, so only bytes nothing reads any more may lie there. A failure leaves them as they
// were.
void give_back_pages(const char* from, const char* to) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) / page * page;
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

// The room of a text behind its end (and its terminating NUL) is not read before the text grows
// into it: given back where it is a megabyte or more.
void give_back_room_behind(Text& t) {
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (t.capacity() - t.size() < kWorthIt) return;
  give_back_pages(t.data() + t.size() + 1, t.data() + t.capacity() + 1);
}

bool lies_in(std::string_view stretch, const std::string& bytes) {
  return stretch.data() >= bytes.data() &&
         stretch.data() + stretch.size() <= bytes.data() + bytes.size();
}

bool apart(std::string_view a, std::string_view b) {
  return a.data() + a.size() <= b.data() || b.data() + b.size() <= a.data();
}

// The display text copied out of the file's bytes a megabyte at a time, the pages of each
// stretch copied given back behind it: the load holds the sheet about once, not one and a half
// times, while it copies.
Text display_text_giving_back(const LoadStretches& s) {
  constexpr std::size_t kStep = std::size_t{1} << 20;
  Text t;
  t.reserve(s.common);
  for (std::size_t from = 0; from < s.display.size(); from += kStep) {
    const std::string_view piece = s.display.substr(from, kStep);
    t.append(piece);
    give_back_pages(piece.data(), piece.data() + piece.size());
  }
  t.resize(s.common, ' ');
  return with_commas(std::move(t));
}

}  // namespace

SheetPair plain_load_texts(const SheetItemViews& items) {
  const LoadStretches s = load_stretches(items);
  return {padded_copy(s.calc, s.common), display_text_of(s)};
}

// The bytes are the file's, and the items stretches of them: they are used up, the display
// stretch's pages given back while it is copied.
SheetPair plain_load_texts(std::string&& bytes, const SheetItemViews& items) {
  const LoadStretches s = load_stretches(items);
  // The display text first: the calculation text's padding may reach into its bytes.
  SheetPair out;
  out.display = lies_in(s.display, bytes) && apart(s.display, s.calc) ? display_text_giving_back(s)
                                                                      : display_text_of(s);
  if (s.common > bytes.capacity() || !lies_in(s.calc, bytes)) {
    out.calc = padded_copy(s.calc, s.common);  // not stretches of these bytes, or no room: a copy
    release(bytes);
    return out;
  }
  std::memmove(bytes.data(), s.calc.data(), s.calc.size());
  bytes.resize(s.calc.size());
  bytes.resize(s.common, ' ');
  give_back_room_behind(bytes);
  out.calc = std::move(bytes);
  return out;
}

SheetPair plain_load_texts(const SheetItems& items) {
  return plain_load_texts(SheetItemViews{items.item1, items.item2, items.scroll_counter});
}

}  // namespace weza::sheet
