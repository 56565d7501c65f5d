// One sheet two ways: given to the wezcalc binary, and typed into the program on the headless
// front, with the result text read back in the form wezcalc prints it.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {

struct WezcalcOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

// wezcalc with the arguments (shell words): its standard output and error and its exit status.
inline WezcalcOutcome run_wezcalc(const std::string& args) {
  const TempDir dir;
  const std::string cmd =
      std::string(WEZA_BINARY_DIR) + "/wezcalc " + args + " 2>" + dir.file("stderr.txt");
  WezcalcOutcome o;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) o.out.append(buf, n);
    const int raw = ::pclose(p);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  o.err = dir.read("stderr.txt");
  return o;
}

// The result text as wezcalc prints it: sheet lines 1 onward, trailing blanks and empty lines gone.
inline std::string printed(const Text& result) {
  std::string out;
  for (int from = 81; from <= len(result); from += 80)
    out += cp437::to_utf8(trim_right(mid(result, from, 80))) + "\n";
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
    out.pop_back();
  if (out == "\n") out.clear();
  return out;
}

// Each line typed character by character and ended with Enter; the note box that a comma opens
// takes one key (x).
inline void type_lines(Scenario& s, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    for (std::size_t i = 0; i < l.size();) {
      std::size_t n = 1;
      while (i + n < l.size() && (static_cast<unsigned char>(l[i + n]) & 0xC0) == 0x80) ++n;
      s.type(l.substr(i, n));
      if (l[i] == ',') s.type("x");
      i += n;
    }
    s.key(key::Enter);
  }
}

}  // namespace weza::test
