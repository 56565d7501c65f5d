// floor_loop: the least a calculator of task lines can do, the floor that wezcalc's cost per task
// is compared with. Reads lines "TASK =", computes + - * / and brackets over doubles by
// recursive descent (std::from_chars), and prints each line with its shortest result behind it
// (std::to_chars) through one buffer, as wezcalc's result sheet shows them.
//   floor_loop FILE > results
#include <charconv>
#include <cstdio>
#include <string>

namespace {

const char* at;
const char* end;

double sum();

double factor() {
  while (*at == ' ') ++at;
  if (*at == '(') {
    ++at;
    const double v = sum();
    at += *at == ')';
    return v;
  }
  double v = 0;
  at = std::from_chars(at, end, v).ptr;
  return v;
}

// A sum of products: each level folds its operators left to right.
double fold(double (*operand)(), char up, char down) {
  double v = operand();
  for (;;) {
    while (*at == ' ') ++at;
    const char op = *at;
    if (op != up && op != down) return v;
    ++at;
    const double w = operand();
    v = up == '+' ? (op == up ? v + w : v - w) : (op == up ? v * w : v / w);
  }
}

double product() {
  return fold(factor, '*', '/');
}
double sum() {
  return fold(product, '+', '-');
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* in = argc > 1 ? std::fopen(argv[1], "r") : stdin;
  if (in == nullptr) return 2;
  std::string out;
  char line[256];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    std::string_view task(line);
    if (!task.empty() && task.back() == '\n') task.remove_suffix(1);
    at = task.data();
    end = task.data() + task.size();
    const double v = sum();
    out.append(task);
    out += "  ";
    char number[32];
    out.append(number, std::to_chars(number, number + sizeof number, v).ptr);
    out += '\n';
    if (out.size() > (1 << 16)) std::fwrite(out.data(), 1, out.size(), stdout), out.clear();
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
