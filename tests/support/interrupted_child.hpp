// A child process that does some work for ever until a signal ends it with the default action
// (no handler that could tidy up), for tests of what an interrupted write leaves behind.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace weza::test {

// Runs work over and over in a child and sends it sig after delay_ms; returns the wait status.
inline int interrupted_child(int sig, int delay_ms, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::signal(sig, SIG_DFL);
    for (;;) work();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  ::kill(child, sig);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

}  // namespace weza::test
