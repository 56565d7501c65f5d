// wezcalc reads a text's line where it lies in the piece read last when every character of it
// types as itself, and any other line (one with other characters, or one that runs on past the
// piece) through the general reading. Both readings must give the same rows: a text of one block
// of lines repeated gives the block's rows repeated, wherever the border of the 64 KiB pieces
// falls in the block (before, inside and after a line end, between CR and LF), and a line too long
// is refused with its number on either side of the border.
#include <gtest/gtest.h>

#include <string>

#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

constexpr std::size_t kPiece = 1 << 16;

struct LinesCase {
  const char* name;
  std::string block;  // lines with their ends; the last line is not empty
};

void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << c.name;
}

std::string repeated(const std::string& s, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += s;
  return out;
}

class WezcalcLines : public Wezcalc, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(WezcalcLines, RepeatedBlockGivesItsRowsWhereverThePieceEnds) {
  const std::string& block = GetParam().block;
  const Outcome one = run("--text " + write("one.txt", block));
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_FALSE(one.out.empty());
  // Blocks enough to reach past the first piece; each blank line in front moves the border of
  // the pieces one byte further into the block.
  const std::size_t blocks = kPiece / block.size() + 2;
  for (std::size_t shift = 0; shift < block.size(); ++shift) {
    const std::string text = std::string(shift, '\n') + repeated(block, blocks);
    const Outcome all = run("--text " + write("all.txt", text));
    EXPECT_EQ(all.status, 0) << all.err;
    ASSERT_EQ(all.out, std::string(shift, '\n') + repeated(one.out, blocks)) << "shift " << shift;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WezcalcLines,
    ::testing::Values(LinesCase{"Plain", "12*3=\n"}, LinesCase{"CrLf", "12*3=\r\n"},
                      LinesCase{"EmptyLinesBetween", "12*3=\n\n\n4+5=\n"},
                      LinesCase{"BlanksOnly", "      \n5-1=\n"},
                      LinesCase{"FullWidth", repeated("1+", 39) + "1=\n7*6=\n"},
                      LinesCase{"FullWidthCrLf", repeated("1+", 39) + "1=\r\n7*6=\r\n"},
                      LinesCase{"OtherCharacters", "Größe 3*4=\n2%=\n\t1+1=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of 81 characters is refused with its number, inside the first piece, across its end and
// in the second piece.
TEST_F(Wezcalc, LineTooLongOnEitherSideOfThePieceEnd) {
  const std::string task = "1+1=\n";
  const std::size_t at_border = kPiece / task.size();  // tasks in front of the border's line
  for (const std::size_t tasks : {std::size_t{3}, at_border - 1, at_border, at_border + 20}) {
    const std::string text = repeated(task, tasks) + std::string(81, '7') + "\n" + task;
    const Outcome o = run("--text " + write("long.txt", text));
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("Zeile " + std::to_string(tasks + 1) + " ist länger als 80 Spalten"),
              std::string::npos)
        << tasks << ": " << o.err;
  }
}

}  // namespace
}  // namespace weza::test
