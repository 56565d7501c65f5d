// The result text, held apart from the display text only once the two differ.
#include "sheet/result_text.hpp"

#include <utility>

namespace weza::sheet {

void ResultText::begin(int display_size) {
  on_display_ = true;
  display_size_ = display_size;
  Text().swap(own_);  // gives the room back: a move-assign of an empty text keeps it
  written_.clear();
  written_chars_.clear();
}

void ResultText::write(int equals_position, std::string_view result_text) {
  if (!on_display_) {
    write_result(own_, equals_position, result_text);
    return;
  }
  written_chars_.append(result_text);
  written_.push_back({equals_position, static_cast<std::uint32_t>(written_chars_.size())});
}

void ResultText::write_into(Text& t) const {
  std::uint32_t from = 0;
  for (const Written& w : written_) {
    write_result(t, w.equals_position,
                 std::string_view(written_chars_).substr(from, w.chars_end - from));
    from = w.chars_end;
  }
}

Text ResultText::text(const Text& display) const {
  if (!on_display_) return own_;
  const auto size = static_cast<std::size_t>(display_size_);
  Text t = display.substr(0, size);
  t.resize(size, ' ');  // blank cells the sheet dropped at its end since
  write_into(t);
  return t;
}

void ResultText::keep_apart(const Text& display) {
  if (!on_display_) return;
  own_ = text(display);
  on_display_ = false;
  std::vector<Written>().swap(written_);
  std::string().swap(written_chars_);
}

void ResultText::assign(Text own) {
  begin(0);
  on_display_ = false;
  own_ = std::move(own);
}

}  // namespace weza::sheet
