// make_sheet: turns a UTF-8 text into a sheet file at build time, so that the help files and the
// example sheets are written by the program's own sheet-file writer and load exactly as a saved
// sheet does.
//
//   make_sheet --help  IN.txt OUT.hlp   a help text: file line k is text row k (positions
//                                       (k-1)*80+1 ..), as the help browser shows it
//   make_sheet --sheet IN.txt OUT       an example sheet: file line k is sheet line k, which the
//                                       editor shows on screen row k+1
//
// Each text character becomes one cell, as if typed there: the display text holds it as it is,
// the calculation text holds "%" as 0xAC and never receives a comma. A character without a code
// page 437 form, a control character or a line wider than the sheet is refused with a message
// naming the line; a help text is refused too when it has a comma (the file reader ends an item
// there), a line past column 75 or more than 23 lines (the help box shows neither).
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp437.hpp"
#include "core/text.hpp"
#include "core/text_lines.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"

namespace {

using weza::Text;
namespace cp437 = weza::cp437;

constexpr int kColumns = weza::sheet::kSheetColumns;
constexpr int kHelpRows = 23;
constexpr int kHelpColumns = 75;

enum class Mode { Help, Sheet };

struct Refusal {
  std::string message;
};

// One line of the source in code page 437, checked character by character.
Text convert_line(std::string_view utf8, int line_number, Mode mode) {
  const auto refuse = [&](const std::string& why) {
    throw Refusal{"line " + std::to_string(line_number) + ": " + why};
  };
  Text out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    const auto cp = cp437::decode_utf8(utf8, i);
    if (!cp) refuse("malformed UTF-8");
    const auto byte = cp437::from_code_point(*cp);
    if (!byte) {
      refuse("character «" + std::string(utf8.substr(at, i - at)) + "» has no code page 437 form");
    }
    // Control characters would be shown as glyphs but typed as keys they move the cursor; a tab
    // would also make the columns of the source and the sheet disagree.
    if (*cp < 0x20 || *cp == 0x7F) refuse("control character");
    if (mode == Mode::Help && *byte == ',') {
      refuse("comma (the file reader would end the help text there)");
    }
    out.push_back(static_cast<char>(*byte));
  }
  const int limit = mode == Mode::Help ? kHelpColumns : kColumns;
  if (weza::len(out) > limit) {
    refuse(std::to_string(weza::len(out)) + " columns, at most " + std::to_string(limit));
  }
  return out;
}

weza::sheet::SheetTexts lay_out(const std::vector<std::string>& lines, Mode mode) {
  if (mode == Mode::Help && static_cast<int>(lines.size()) > kHelpRows) {
    throw Refusal{std::to_string(lines.size()) + " lines, at most " + std::to_string(kHelpRows)};
  }
  // A help text starts at text position 1; on a sheet, line 0 lies under the header bar and is
  // never shown, so the first line of an example goes to sheet line 1. Every line is typed onto
  // a fresh sheet, so the calculation text follows the typing rules.
  const int first_line = mode == Mode::Help ? 0 : 1;
  weza::sheet::SheetTexts t;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Text row = convert_line(lines[k], static_cast<int>(k) + 1, mode);
    t.type((first_line + static_cast<int>(k)) * kColumns + 1, row);
  }
  return t;
}

int usage() {
  std::cerr << "usage: make_sheet --help|--sheet IN.txt OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string_view flag = argv[1];
  std::optional<Mode> mode;
  if (flag == "--help") mode = Mode::Help;
  if (flag == "--sheet") mode = Mode::Sheet;
  if (!mode) return usage();
  const std::string in_path = argv[2];
  const std::string out_path = argv[3];

  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::cerr << in_path << ": cannot be read\n";
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  weza::sheet::SheetTexts texts;
  try {
    texts = lay_out(weza::split_lines(source), *mode);
  } catch (const Refusal& r) {
    std::cerr << in_path << ": " << r.message << '\n';
    return 1;
  }

  const std::string bytes = weza::sheet::encode_sheet(texts.calc(), texts.display(), 0);
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << out_path << ": cannot be written\n";
    return 1;
  }
  return 0;
}
