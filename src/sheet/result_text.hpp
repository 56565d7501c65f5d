// Where a result goes in the result text: nine cells from two behind its "=" on are blanked and
// the result written over them, as far as the text reaches; the text grows to hold the cell just
// behind the "=". The editor and wezcalc write every result the engine reports through this.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.hpp"

namespace weza::sheet {

inline void write_result(Text& result, int equals_position, std::string_view result_text) {
  const auto at = static_cast<std::size_t>(equals_position + 1);  // position "=" + 2
  if (result.size() < at + 1) result.resize(at + 1, ' ');
  const std::size_t room = result.size() - at;
  std::memset(result.data() + at, ' ', std::min<std::size_t>(9, room));
  std::memcpy(result.data() + at, result_text.data(), std::min(result_text.size(), room));
}

// The result text of the sheet: the display text as the last pass found it, with that pass's
// results written in; printing prints it. It is not held as a copy of the display text while the
// two are alike: from a pass's start until the next change of a cell it is the display text (cut
// or padded to the length it had then) with the results laid over it, and only the results are
// held. The sheet's door calls keep_apart() before it changes a cell, which makes the text one of
// its own from then on. A big computed sheet so holds two texts, not three.
class ResultText {
 public:
  explicit ResultText(Text own) : own_(std::move(own)) {}

  // A pass starts on the display text, of display_size cells.
  void begin(int display_size);
  void write(int equals_position, std::string_view result_text);
  // The display text is about to change: the result text takes its cells while they are those
  // the pass found.
  void keep_apart(const Text& display);
  // The whole result text, given the display text it may still lie on.
  Text text(const Text& display) const;
  // A result text of its own (a new sheet's).
  void assign(Text own);
  // The bytes held for it besides the display text.
  std::size_t bytes_held() const {
    return own_.capacity() + written_.capacity() * sizeof(Written) + written_chars_.capacity();
  }

 private:
  // One result laid over the display text: its chars end where the next one's begin.
  struct Written {
    int equals_position;
    std::uint32_t chars_end;
  };
  void write_into(Text& t) const;

  bool on_display_ = false;
  int display_size_ = 0;
  Text own_;
  std::vector<Written> written_;
  std::string written_chars_;
};

}  // namespace weza::sheet
