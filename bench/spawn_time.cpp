// spawn_time: runs a command as a whole process and reports its wall time, CPU time, peak
// resident memory and exit status, one line per run:
//   spawn_time [--stdin FILE] RUNS COMMAND [ARGS...]
//   -> "wall_us cpu_us maxrss_kb status" per run; the command's output goes to /dev/null.
// A small statically linked launcher of its own, because a child forked from a big parent (a
// script interpreter) inherits the parent's resident size as its starting peak, and the figure
// for a program of two or three megabytes would be the parent's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long now_us() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

long long tv_us(const timeval& t) {
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

int usage() {
  std::fprintf(stderr, "usage: spawn_time [--stdin FILE] RUNS COMMAND [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  const char* input = "/dev/null";
  if (i + 1 < argc && std::strcmp(argv[i], "--stdin") == 0) {
    input = argv[i + 1];
    i += 2;
  }
  if (i + 1 >= argc) return usage();
  const int runs = std::atoi(argv[i]);
  char** command = argv + i + 1;
  if (runs < 1) return usage();
  for (int r = 0; r < runs; ++r) {
    const long long start = now_us();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      const int in = open(input, O_RDONLY);
      const int out = open("/dev/null", O_WRONLY);
      if (in < 0 || out < 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(out, 2);
      execvp(command[0], command);
      _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return 1;
    const long long wall = now_us() - start;
    std::printf("%lld %lld %ld %d\n", wall, tv_us(ru.ru_utime) + tv_us(ru.ru_stime), ru.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return 0;
}
