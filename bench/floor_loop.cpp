// floor_loop: the least a calculator of task lines can do, the floor that wezcalc's cost per task
// is compared with: reads lines "TASK =", computes + - * / and brackets over doubles by recursive
// descent and prints each line with its shortest result behind it through one buffer.
//   floor_loop FILE > results
#include <charconv>
#include <cstdio>
#include <string>

namespace {

const char* at;
const char* end;

// Level 0 a sum, 1 a product, 2 a number or a bracket.
double level(int n) {
  while (*at == ' ') ++at;
  double v = 0;
  if (n == 2 && *at == '(') {
    ++at, v = level(0), at += *at == ')';
  } else if (n == 2) {
    at = std::from_chars(at, end, v).ptr;
  }
  for (v = n == 2 ? v : level(n + 1); n < 2;) {
    while (*at == ' ') ++at;
    const char op = *at;
    if (n == 0 ? op != '+' && op != '-' : op != '*' && op != '/') break;
    ++at;
    const double w = level(n + 1);
    v = op == '+' ? v + w : op == '-' ? v - w : op == '*' ? v * w : v / w;
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* in = argc > 1 ? std::fopen(argv[1], "r") : stdin;
  if (in == nullptr) return 2;
  std::string out;
  char line[256], number[32];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    std::string_view task(line);
    if (!task.empty() && task.back() == '\n') task.remove_suffix(1);
    at = task.data(), end = task.data() + task.size();
    const double v = level(0);
    (out += task) += "  ";
    out.append(number, std::to_chars(number, number + sizeof number, v).ptr) += '\n';
    if (out.size() > (1 << 16)) std::fwrite(out.data(), 1, out.size(), stdout), out.clear();
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
