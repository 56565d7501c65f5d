// Substring helpers that count from 1, as every position in the sheet and the engine does.
//
// They never fail: a start before 1 counts from 1, a length reaching past the end is cut, a start
// past the end gives an empty text. Callers that need error 5 for a bad position
// check it themselves.
#pragma once

#include <string>
#include <string_view>

namespace weza {

using Text = std::string;  // code page 437 bytes

// Empties a text and gives its memory back: assigning an empty text keeps the room it had, which
// for a sheet's text is megabytes.
inline void release(std::string& t) {
  std::string().swap(t);
}

// len characters from position pos (1-based); len < 0 means "to the end".
inline Text mid(std::string_view t, int pos, int len = -1) {
  if (pos < 1) pos = 1;
  if (pos > static_cast<int>(t.size())) return {};
  const std::size_t from = static_cast<std::size_t>(pos - 1);
  if (len < 0) return Text(t.substr(from));
  return Text(t.substr(from, static_cast<std::size_t>(len)));
}

inline Text left(std::string_view t, int len) {
  if (len <= 0) return {};
  return Text(t.substr(0, static_cast<std::size_t>(len)));
}

inline Text right(std::string_view t, int len) {
  if (len <= 0) return {};
  if (len >= static_cast<int>(t.size())) return Text(t);
  return Text(t.substr(t.size() - static_cast<std::size_t>(len)));
}

// Position (1-based) of the first occurrence of what at or after start, or 0.
inline int instr(std::string_view t, std::string_view what, int start = 1) {
  if (start < 1) start = 1;
  if (start > static_cast<int>(t.size()) + 1) return 0;
  const auto at = t.find(what, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

inline int instr(std::string_view t, char what, int start = 1) {
  return instr(t, std::string_view(&what, 1), start);
}

inline int len(std::string_view t) {
  return static_cast<int>(t.size());
}

// Character at 1-based position, or 0 outside the text.
inline unsigned char char_at(std::string_view t, int pos) {
  if (pos < 1 || pos > static_cast<int>(t.size())) return 0;
  return static_cast<unsigned char>(t[static_cast<std::size_t>(pos - 1)]);
}

// Overwrites t from 1-based position pos with piece, never lengthening t.
inline void overwrite(Text& t, int pos, std::string_view piece) {
  for (std::size_t k = 0; k < piece.size(); ++k) {
    const long at = static_cast<long>(pos) - 1 + static_cast<long>(k);
    if (at < 0) continue;
    if (at >= static_cast<long>(t.size())) break;
    t[static_cast<std::size_t>(at)] = piece[k];
  }
}

inline Text blanks(int n) {
  return n > 0 ? Text(static_cast<std::size_t>(n), ' ') : Text();
}

inline Text trim_right(std::string_view t) {
  auto end = t.find_last_not_of(' ');
  return end == std::string_view::npos ? Text() : Text(t.substr(0, end + 1));
}

inline Text trim_left(std::string_view t) {
  auto start = t.find_first_not_of(' ');
  return start == std::string_view::npos ? Text() : Text(t.substr(start));
}

inline Text trim(std::string_view t) {
  return trim_left(trim_right(t));
}

}  // namespace weza
