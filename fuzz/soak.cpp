// The soak run: a million random keys through the whole program on the headless front, built with
// AddressSanitizer and UndefinedBehaviorSanitizer (the fuzz preset). The keys come in runs of a
// few thousand, each a program of its own in one directory that keeps the files earlier runs
// saved, with the same checks after every key as the program fuzzer. Prints the resident memory
// every 100 000 keys so that growth shows, and the peak at the end.
//
//   mkdir -p build/fuzz/soak-run
//   scripts/soak-confine build/fuzz/soak-run -- "$PWD/build/fuzz/fuzz/soak" [keys] [seed]
//
// The keys reach the file dialogs: the program's file services are held in a temporary directory
// (the jail of program_harness.hpp), and the run itself is to be confined by scripts/soak-confine
// (an unprivileged user, every mount read-only but its directory). With capabilities (as root,
// not confined) it refuses to start.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "program_harness.hpp"

namespace {

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long peak_kib() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Typing dominates, as with a person at the keyboard; every extended key, the mouse and pauses
// come in between.
std::string random_keys(std::mt19937& rng, int n) {
  static const std::string typing = "0123456789+-*/=() .,%^\"!?abcxyzJNjn\r\r\x1b\t\b";
  std::uniform_int_distribution<int> kind(0, 9), byte(0, 255), ext(0x80, 0xFF);
  std::uniform_int_distribution<std::size_t> typed(0, typing.size() - 1);
  std::string out;
  for (int i = 0; i < n; ++i) {
    const int k = kind(rng);
    if (k < 5)
      out.push_back(typing[typed(rng)]);
    else if (k < 8)
      out.push_back(static_cast<char>(ext(rng)));
    else
      out.push_back(static_cast<char>(byte(rng)));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace weza;
  fuzz::refuse_capabilities("soak");
  const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
  std::mt19937 rng(seed);
  const fuzz::WorkDir dir;
  long done = 0, checks = 0, runs = 0, next_report = 100000;
  std::printf("keys      runs    checks      resident KiB\n");
  while (done < total) {
    const int n = static_cast<int>(std::min<long>(4000, total - done));
    {
      fuzz::ProgramRun run(dir.path(), runs % 2 == 0, runs % 3 == 0 ? editor::kWez : editor::kWeza);
      run.push(fuzz::steps_of(random_keys(rng, n)));
      run.run();
      checks += run.keys_checked();
    }
    for (const auto& name : dir.names())
      if (name[0] == '.' && name.find(".weza") != std::string::npos)
        fuzz::finding("temporary save file left: " + name);
    done += n;
    ++runs;
    if (done >= next_report || done >= total) {
      std::printf("%-9ld %-7ld %-11ld %ld\n", done, runs, checks, resident_kib());
      std::fflush(stdout);
      next_report += 100000;
    }
  }
  std::printf("soak done: %ld keys in %ld runs, %ld checks, peak resident %ld KiB\n", done, runs,
              checks, peak_kib());
  return 0;
}
