// wezcalc on a FIFO: opening one that nobody writes does not wait without a word; the wait is
// said on standard error, and what a writer sends later is computed as from any file. A pipe
// named as a file reads as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

// wezcalc started in the background with its outputs in files.
pid_t start_wezcalc(const std::vector<std::string>& args, const fs::path& out,
                    const fs::path& err) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(o, STDOUT_FILENO);
  ::dup2(e, STDERR_FILENO);
  std::vector<char*> argv;
  const std::string program = WEZA_BINARY_DIR "/wezcalc";
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Checks what until it holds, for at most timeout_s seconds.
template <class What>
bool within(int timeout_s, What what) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  while (!what()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class WezcalcFifo : public Wezcalc {};

TEST_F(WezcalcFifo, WithoutAWriterTheWaitIsSaidAndALaterWriterIsComputed) {
  const fs::path fifo = dir_ / "aufgaben";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
  const pid_t pid = start_wezcalc({"--text", fifo.string()}, out, err);
  ASSERT_GT(pid, 0);
  const bool said = within(10, [&] { return slurp(err).find("FIFO") != std::string::npos; });
  EXPECT_TRUE(said) << "no word of the wait on standard error";
  EXPECT_EQ(slurp(err),
            "wezcalc: " + fifo.string() + ": wartet auf Daten aus der FIFO (Strg+C bricht ab)\n");
  // The writer comes (it may open without waiting: wezcalc holds the reading end).
  const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_GE(w, 0);
  if (w >= 0) {
    EXPECT_EQ(::write(w, "6*7=\n", 5), 5);
    ::close(w);
  }
  int status = -1;
  const bool ended = within(10, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(slurp(out), "6*7=  42\n");
}

TEST_F(WezcalcFifo, APipeNamedAsAFileReadsAsBefore) {
  const fs::path out = dir_ / "out.txt";
  const std::string cmd = "printf '6*7=\\n' | " WEZA_BINARY_DIR "/wezcalc --text /dev/stdin > " +
                          out.string() + " 2>/dev/null";
  const int raw = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
  EXPECT_EQ(slurp(out), "6*7=  42\n");
  // A regular file named so reads as one.
  const auto f = write("a.txt", "2+2=\n");
  EXPECT_EQ(run("--text /dev/stdin < " + f).out, "2+2=  4\n");
}

}  // namespace
}  // namespace weza::test
