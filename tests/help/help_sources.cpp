// Reading the help and example sources of the tree (see help_sources.hpp).
#include "help_sources.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/cp437.hpp"
#include "worked_examples.hpp"

namespace weza::test {

std::string source_path(std::string_view relative) {
  return std::string(WEZA_SOURCE_DIR) + "/" + std::string(relative);
}

std::string binary_path(std::string_view relative) {
  return std::string(WEZA_BINARY_DIR) + "/" + std::string(relative);
}

std::string read_file(const std::string& path, bool* ok) {
  // Binary mode keeps CR LF pairs and the 0x1A end mark as they are on disk, so the sheet decoder
  // gets the exact bytes.
  std::ifstream in(path, std::ios::binary);
  // Tells an empty file (true, empty text) from one that did not open (false, empty text).
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Text to_cp437(std::string_view utf8, bool* lossy) {
  bool missing = false;
  Text t = cp437::from_utf8(utf8, &missing);
  // Written in both cases, so a flag left true by an earlier line is reset.
  if (lossy) *lossy = missing;
  return t;
}

std::vector<Text> cp437_rows(const std::string& utf8_bytes) {
  std::vector<Text> rows;
  // Characters without a code page 437 form go unreported here; a caller that cares calls to_cp437
  // with its own flag.
  for (const auto& line : split_lines(utf8_bytes)) rows.push_back(to_cp437(line));
  return rows;
}

std::vector<Text> help_rows(std::string_view name) {
  return cp437_rows(read_file(source_path("help/" + std::string(name) + ".txt")));
}

std::vector<std::string> example_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(source_path("examples"))) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no specified order; sorting keeps the order of the test cases stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Written out here rather than typed with the sheet's typing rule: the example-sheet builder
// types with that rule, and this layout is what its files are checked against.
sheet::SheetTexts lay_out(const std::vector<Text>& rows, int first_line) {
  sheet::SheetTexts sheet;
  Text display = sheet.display();
  const int needed = (first_line + static_cast<int>(rows.size())) * sheet::kSheetColumns;
  if (len(display) < needed) display.resize(static_cast<std::size_t>(needed), ' ');
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Positions count from 1: with first_line 1, row 0 starts at 81 and row 1 at 161.
    overwrite(display, (first_line + static_cast<int>(k)) * sheet::kSheetColumns + 1, rows[k]);
  }
  sheet.assign(typed_calc_text(display), display);
  sheet.begin_results();
  return sheet;
}

}  // namespace weza::test
