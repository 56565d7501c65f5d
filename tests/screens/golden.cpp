// Golden screen files: writing, reading and comparing them with a readable report.
#include "screens/golden.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/cp437.hpp"
#include "headless/headless_front.hpp"

namespace weza::test {

namespace {

using platform::VideoPage;

// Each line starts with '#', so attribute_lines drops it on reading: rewording the header breaks
// no comparison.
constexpr const char* kAttributeHeader =
    "# Attributes of each screen row as runs AA*n: n cells of attribute AA (hex, background\n"
    "# digit then foreground digit), then the hardware cursor.\n";

std::string golden_dir() {
  return std::string(WEZA_SOURCE_DIR) + "/tests/golden/";
}

// Only the exact value "1" switches to writing; "0" or an empty value still compares.
bool update_mode() {
  const char* v = std::getenv("WEZA_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

std::string hex(int attr) {
  // Two hex digits and the terminating NUL; the mask keeps larger or negative values within two
  // digits.
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", attr & 0xFF);
  return buf;
}

std::string cursor_line(const VideoPage& page) {
  return "cursor: row " + std::to_string(page.cursor_row()) + ", column " +
         std::to_string(page.cursor_col()) + (page.cursor_visible() ? ", visible" : ", hidden");
}

// Four characters for rows 1 to 99 ("03: ", "25: "); expect_golden cuts exactly that many off
// before it expands the runs.
std::string row_label(int r) {
  return (r < 10 ? "0" : "") + std::to_string(r) + ": ";
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The newline after the last row adds no empty line, so 25 terminated rows read back as 25, blank
// ones included.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  // An empty file still counts as read: out becomes empty and expect_golden reports its rows as
  // differing.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

// The attribute file without its comment lines: rows 1 to 25, then the cursor line.
std::vector<std::string> attribute_lines(const std::string& text) {
  // Blank lines go too, so that index r - 1 is row r and index 25 the cursor line.
  std::vector<std::string> out;
  for (const auto& l : lines_of(text))
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

// A caret under the first column where the two rows (UTF-8, one glyph a cell) differ.
int first_difference(const std::string& a_utf8, const std::string& b_utf8) {
  // In code page 437 each cell is one byte, so index i is column i + 1; in UTF-8 a box-drawing
  // glyph takes three bytes and would shift the count.
  const std::string a = cp437::from_utf8(a_utf8), b = cp437::from_utf8(b_utf8);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // The shorter row counts as filled up with blanks, since both come here trimmed: "ab" against
    // "abc" gives column 3.
    const char ca = i < a.size() ? a[i] : ' ', cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

std::string attribute_runs(const VideoPage& page, int row) {
  std::string out;
  int c = 1;
  while (c <= VideoPage::kCols) {
    const int attr = page.at({Row{row}, Col{c}}).attr;
    // The cell at c always matches itself, so n ends at 1 or more and the outer loop moves on.
    // With 70 in column 1, 1F in 2 to 39 and 4E in 40 to 80, c goes 1, 2, 40, 81 and the runs are
    // 70*1 1F*38 4E*41.
    int n = 0;
    while (c + n <= VideoPage::kCols && page.at({Row{row}, Col{c + n}}).attr == attr) ++n;
    if (!out.empty()) out += ' ';
    out += hex(attr) + "*" + std::to_string(n);
    c += n;
  }
  return out;
}

std::vector<int> expand_runs(const std::string& runs) {
  std::vector<int> out;
  std::istringstream in(runs);
  std::string run;
  while (in >> run) {
    const auto star = run.find('*');
    // The attribute must have exactly two digits: "1*80" has its star at index 1 and "1F80" has
    // none.
    if (star != 2) return {};
    const int attr = static_cast<int>(std::strtol(run.substr(0, 2).c_str(), nullptr, 16));
    const int n = std::atoi(run.c_str() + 3);
    // atoi gives 0 where no number follows the star, so such a run is refused along with "1F*0".
    if (n <= 0) return {};
    out.insert(out.end(), static_cast<std::size_t>(n), attr);
  }
  // Callers may index all 80 cells once the result is not empty; totals of 79 or 81, and an empty
  // text, end here.
  if (out.size() != static_cast<std::size_t>(VideoPage::kCols)) return {};
  return out;
}

std::string golden_text(const VideoPage& page) {
  std::string out;
  for (int r = 1; r <= VideoPage::kRows; ++r) out += headless::row_text(page, r) + "\n";
  return out;
}

std::string golden_attributes(const VideoPage& page) {
  std::string out = kAttributeHeader;
  for (int r = 1; r <= VideoPage::kRows; ++r) out += row_label(r) + attribute_runs(page, r) + "\n";
  return out + cursor_line(page) + "\n";
}

// The caller keeps the text within the row: six characters from column 75 fill columns 75 to 80.
void mask_cells(VideoPage& page, ScreenPos from, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    page.at({Row{from.row}, Col{from.col + static_cast<int>(i)}}).ch =
        static_cast<std::uint8_t>(text[i]);
}

void expect_golden(const VideoPage& page, const std::string& name) {
  const std::string text_path = golden_dir() + name + ".txt";
  const std::string attr_path = golden_dir() + name + ".attr.txt";
  // Returns before any comparison, so in this mode a test fails here only when a file cannot be
  // written.
  if (update_mode()) {
    write_file(text_path, golden_text(page));
    write_file(attr_path, golden_attributes(page));
    std::printf("golden screen %s written\n", name.c_str());
    return;
  }
  const std::string hint = "\n(golden screen " + name +
                           "; if the new screen is right, rewrite the files with "
                           "WEZA_UPDATE_GOLDEN=1 and check them with git diff)";
  std::string text, attrs;
  if (!read_file(text_path, text) || !read_file(attr_path, attrs)) {
    ADD_FAILURE() << "missing " << text_path << " or " << attr_path << hint;
    return;
  }

  // Characters: trailing blanks are not significant (an editor may strip them from the file).
  const auto rows = lines_of(text);
  // Not a reason to stop: the loop below takes absent rows as empty, while surplus rows are
  // noticed only by this count.
  if (rows.size() != static_cast<std::size_t>(VideoPage::kRows))
    ADD_FAILURE() << text_path << " has " << rows.size() << " rows, not 25" << hint;
  // Differences are collected and reported as one failure for the text and one for the attributes,
  // so a single run shows both.
  std::ostringstream diff;
  int bad_rows = 0;
  for (int r = 1; r <= VideoPage::kRows; ++r) {
    const std::string want =
        r <= static_cast<int>(rows.size()) ? trim_right(rows[static_cast<std::size_t>(r - 1)]) : "";
    const std::string got = trim_right(headless::row_text(page, r));
    if (want == got) continue;
    ++bad_rows;
    diff << "row " << r << ", from column " << first_difference(want, got) << "\n  expected |"
         << want << "|\n       got |" << got << "|\n";
  }
  if (bad_rows > 0)
    ADD_FAILURE() << bad_rows << " row(s) of text differ:\n"
                  << diff.str() << "whole screen:\n"
                  << golden_text(page) << hint;

  // Attributes and cursor.
  const auto want_attrs = attribute_lines(attrs);
  std::ostringstream adiff;
  int bad_attrs = 0;
  // One step past the last row, r = 26 compares the cursor line.
  for (int r = 1; r <= VideoPage::kRows + 1; ++r) {
    const std::string got =
        r <= VideoPage::kRows ? row_label(r) + attribute_runs(page, r) : cursor_line(page);
    const std::string want =
        r <= static_cast<int>(want_attrs.size()) ? want_attrs[static_cast<std::size_t>(r - 1)] : "";
    if (want == got) continue;
    ++bad_attrs;
    adiff << "  expected " << want << "\n       got " << got << "\n";
    // The length check keeps substr within the string when the expected line is absent or short.
    // If rows are lacking and the cursor line has moved up to this place, expand_runs finds no
    // star and returns no cells.
    if (r <= VideoPage::kRows && want.size() > 4) {
      const auto cells = expand_runs(want.substr(4));
      for (int c = 1; c <= VideoPage::kCols && !cells.empty(); ++c) {
        // Names only the first differing cell. Lines can differ without one, as when a file splits
        // a run into "1F*40 1F*40"; then just the two lines are shown.
        if (cells[static_cast<std::size_t>(c - 1)] != page.at({Row{r}, Col{c}}).attr) {
          adiff << "  first at column " << c << ": expected "
                << hex(cells[static_cast<std::size_t>(c - 1)]) << ", got "
                << hex(page.at({Row{r}, Col{c}}).attr) << "\n";
          break;
        }
      }
    }
  }
  if (bad_attrs > 0)
    ADD_FAILURE() << bad_attrs << " attribute row(s) or the cursor differ:\n"
                  << adiff.str() << hint;
}

}  // namespace weza::test
