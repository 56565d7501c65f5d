// Word-wise movement and character skipping, counting positions from 1.
#include "strings/words.hpp"

#include "core/fault.hpp"

namespace weza::strings {

bool is_separator(char c) {
  return std::string_view(kWordSeparators).find(c) != std::string_view::npos;
}

namespace {
bool separator_at(std::string_view text, int pos) {
  return is_separator(static_cast<char>(char_at(text, pos)));
}
}  // namespace

int next_word(std::string_view text, int position) {
  const int n = len(text);
  int p = position < 1 ? 1 : position;
  while (p <= n && !separator_at(text, p)) ++p;
  while (p <= n && separator_at(text, p)) ++p;
  return p > n ? 0 : p;
}

int previous_word(std::string_view text, int position) {
  // Positions past the end are looked at from the last character, which is where the line
  // editor's cursor can stand at most.
  int p = position > len(text) ? len(text) : position;
  while (p >= 1 && !separator_at(text, p)) --p;
  if (p < 1) return 0;
  while (p >= 1 && separator_at(text, p)) --p;
  if (p < 1) return 0;
  while (p >= 1 && !separator_at(text, p)) --p;
  if (p < 1) return 0;
  return p + 1;
}

int skip_chars(int& position, std::string_view text, std::string_view set) {
  if (position < 1) throw_fault(err::kIllegalFunctionCall);
  // A position past the end finds no character to stop at.
  if (position > len(text)) return 0;
  while (set.find(text[static_cast<std::size_t>(position - 1)]) != std::string_view::npos) {
    if (position >= len(text)) return 0;
    ++position;
  }
  return position;
}

}  // namespace weza::strings
