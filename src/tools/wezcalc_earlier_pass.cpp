// The first pass's result text and numbers, read back from its held output (see
// wezcalc_earlier_pass.hpp).
#include "tools/wezcalc_earlier_pass.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/cp437.hpp"
#include "tools/wezcalc_input.hpp"

namespace weza::wezcalc {

EarlierPass::EarlierPass(OutputSink& held, Format format, std::uint64_t written_rows, Text tail)
    : held_(held), format_(format), written_rows_(written_rows), tail_(std::move(tail)) {}

// The next line of the held output without its line end; the last may have none (the json
// document is not closed yet).
std::optional<std::string_view> EarlierPass::next_line() {
  line_.clear();
  for (;;) {
    if (piece_.empty()) {
      piece_ = held_.read_back();
      if (piece_.empty()) {
        if (line_.empty()) return std::nullopt;
        return std::string_view(line_);
      }
    }
    const std::size_t end = piece_.find('\n');
    if (end != std::string_view::npos && line_.empty()) {
      // The whole line lies in the piece: no copy.
      const std::string_view line = piece_.substr(0, end);
      piece_.remove_prefix(end + 1);
      return line;
    }
    line_.append(piece_.substr(0, end));
    if (end != std::string_view::npos) {
      piece_.remove_prefix(end + 1);
      return std::string_view(line_);
    }
    piece_ = {};
  }
}

bool EarlierPass::result_row(std::uint64_t row, char* cells) {
  if (row < next_row_) return false;
  for (; next_row_ < row && next_row_ < written_rows_; ++next_row_) (void)next_line();
  next_row_ = row + 1;
  if (row < written_rows_) {
    // A written row is a line of its cells without the trailing blanks, in UTF-8; the empty rows
    // the writer had not written yet when the pass started again are blank.
    std::memset(cells, ' ', kColumns);
    if (const auto line = next_line()) {
      const std::string row_cells = cp437::from_utf8(*line);
      std::memcpy(cells, row_cells.data(), std::min<std::size_t>(row_cells.size(), kColumns));
    }
    return true;
  }
  // The cells of the tail lie over the display cells of their row.
  if (row != written_rows_ || tail_.empty()) return false;
  std::memcpy(cells, tail_.data(), tail_.size());
  release(tail_);
  return true;
}

void EarlierPass::append_cells_past(std::uint64_t sheet_end, Text& result) {
  if (sheet_end != written_rows_ * kColumns || tail_.empty()) return;
  result.append(tail_);
  release(tail_);
}

std::optional<std::string> EarlierPass::next_number() {
  if (format_ == Format::Json && !json_opened_) {
    json_opened_ = true;
    if (!next_line()) return std::nullopt;  // "{"tasks": [" before the first record
  }
  const auto line = next_line();
  if (!line) return std::nullopt;
  // Every record of the first pass is a computed task's, one a line.
  switch (format_) {
    case Format::Tsv:
      return std::string(line->substr(line->rfind('\t') + 1));
    case Format::Json: {
      constexpr std::string_view kResult = "\"result\": ";
      const std::size_t from = line->rfind(kResult) + kResult.size();
      return std::string(line->substr(from, line->find(',', from) - from));
    }
    default:
      return std::string(*line);
  }
}

}  // namespace weza::wezcalc
