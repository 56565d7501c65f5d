// Blank padding and insertion.
#include "strings/padding.hpp"

#include "core/fault.hpp"

namespace weza::strings {

Text pad_right(std::string_view text, int length) {
  // Checked first, so that the count handed to blanks below is never negative.
  if (len(text) > length) throw_fault(err::kIllegalFunctionCall);
  return Text(text) + blanks(length - len(text));
}

Text insert_text(std::string_view text, std::string_view piece, int position, KeepLength keep) {
  if (position < 1) throw_fault(err::kIllegalFunctionCall);
  Text out = left(text, position - 1) + Text(piece) + mid(text, position);
  // "X" put at 2 into "abc" makes "aXbc", cut to "aXb"; a piece appended past the end is lost
  // whole.
  if (keep == KeepLength::Yes) out.resize(text.size());
  return out;
}

}  // namespace weza::strings
