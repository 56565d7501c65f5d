// wezcalc and the program agree: the same sheet typed into weza and computed with F1, and given
// to wezcalc --text, gives the same result text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/cp437.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

std::string run_wezcalc(const std::string& args) {
  const std::string cmd = std::string(WEZA_BINARY_DIR) + "/wezcalc " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The result text as wezcalc prints it: sheet lines 1 onward, trailing blanks and empty lines gone.
std::string printed(const Text& result) {
  std::string out;
  for (int from = 81; from <= len(result); from += 80)
    out += cp437::to_utf8(trim_right(mid(result, from, 80))) + "\n";
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
    out.pop_back();
  if (out == "\n") out.clear();
  return out;
}

TEST(Agreement, WezcalcAndTheProgramGiveTheSameResultText) {
  const std::vector<std::string> lines = {
      "Einkauf am Montag",
      "Brot 2.49 + Milch 1.19 + Käse 4.5 =",
      "(2+3)*(4+1)= 2*(3-8)=   7/2 =",
      "100{4.4}6 = α5.7 = π =",
      "8 + 10.1% = 4.2² = √17.64 = 64∩3 =",
      "Summe Æ =",
      "\"Notiz: 1+1= bleibt Text\"  1,5+1=",
      "10^20 = 1/3 = -2.125 = 3*-5 = 8-─3 =",
      "@ + 2 = 2ε =",
  };
  for (const auto& edition : {editor::kWeza, editor::kWez}) {
    TempDir dir;
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    dir.write("blatt.txt", text);
    Scenario s(edition);
    // The comma note box takes one key (x) after the comma.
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
    s.key(key::F(1)).run();
    const std::string expected = printed(s.program.ed.sheet.result);
    const std::string single = edition.precision == engine::Precision::Single ? "--single " : "";
    EXPECT_EQ(run_wezcalc(single + "--text " + dir.file("blatt.txt")), expected)
        << edition.program_name;
    EXPECT_NE(expected.find("129.48"), std::string::npos) << expected;
  }
}

}  // namespace
}  // namespace weza::test
