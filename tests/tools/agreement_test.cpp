// wezcalc and the program agree: the same sheet typed into weza and computed with F1, and given
// to wezcalc --text, gives the same result text.
#include <gtest/gtest.h>

#include "tools/sheet_runs.hpp"

namespace weza::test {
namespace {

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
      "2*0+3 = 0*-1 = (1-3)^3 = 0-3² = 2^0 = @^3 =",
      "-π = -@ = 2^3^2 = 2^-π = -8∩3 = 8∩-3 = 1000{-10}1 = α(0-1)² = 200*5% = 50% =",
  };
  for (const auto& edition : {editor::kWeza, editor::kWez}) {
    TempDir dir;
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    dir.write("blatt.txt", text);
    Scenario s(edition);
    type_lines(s, lines);
    s.key(key::F(1)).run();
    const std::string expected = printed(s.program.ed.sheet.result());
    const std::string single = edition.precision == engine::Precision::Single ? "--single " : "";
    EXPECT_EQ(run_wezcalc(single + "--text " + dir.file("blatt.txt")).out, expected)
        << edition.program_name;
    EXPECT_NE(expected.find("129.48"), std::string::npos) << expected;
  }
}

}  // namespace
}  // namespace weza::test
