// The print marks blanked in the result text, and the printout in rows of 80.
#include "files/printing.hpp"

namespace weza::files {

void blank_print_marks(Text& t) {
  for (char& ch : t)
    if (ch == '"') ch = ' ';
  // Pairs of "&" are blanked with everything between them; a lone "&" stays and is printed.
  for (int at = instr(t, '&'); at != 0;) {
    const int close = instr(t, '&', at + 1);
    if (close == 0) break;
    for (int p = at; p <= close; ++p) t[static_cast<std::size_t>(p - 1)] = ' ';
    at = instr(t, '&', close);
  }
  // 0x15 (§) and "#" hide themselves and the character after them.
  for (const char mark : {'\x15', '#'}) {
    for (std::size_t p = 0; p < t.size(); ++p) {
      if (t[p] != mark) continue;
      t[p] = ' ';
      if (p + 1 < t.size()) t[p + 1] = ' ';
    }
  }
}

Next Printing::print_sheet() {
  Text result = ed_.sheet.result();
  blank_print_marks(result);
  // One printout: the printer takes it whole or reports it failed.
  std::vector<std::string> rows;
  for (int from = 1; from <= len(result); from += session::kColumnCount)
    rows.push_back(mid(result, from, session::kColumnCount));
  m_.printer.print_lines(rows);
  return Next::MainLoop;
}

}  // namespace weza::files
