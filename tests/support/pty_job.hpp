// A program on a pseudo-terminal of its own, started the way a shell starts a job: a session
// leader holds the terminal and runs the program in a process group of its own in the
// foreground, so that CTRL+Z really stops it (a stop signal to a group without such a parent is
// thrown away). The test is the terminal: it reads what the program writes (answering the
// start-up queries as a terminal does), types, or reads nothing at all, so that the program's
// output backs up as on a terminal that takes none.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weza::test {

struct PtyJobSetup {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::vector<std::string> env;   // the whole environment, NAME=VALUE
  std::string dir;                // where it starts
};

class PtyJob {
 public:
  explicit PtyJob(const PtyJobSetup& setup);  // an 80 x 25 terminal
  ~PtyJob();                                  // kills what still runs
  PtyJob(const PtyJob&) = delete;
  PtyJob& operator=(const PtyJob&) = delete;

  pid_t pid() const { return pid_; }
  // The terminal's settings as the program set them, and as they were before it started (the
  // shell's, as far as a terminal of its own has any).
  termios settings() const;
  const termios& settings_before() const { return before_; }
  // Sets them from outside, as a shell puts its own back while its job is stopped.
  void set_settings(const termios& t);

  void type(std::string_view bytes);
  // Reads what the program wrote until needle shows up behind from (an offset into output()),
  // for at most timeout_ms; whether it did.
  bool read_until(std::string_view needle, std::size_t from, int timeout_ms);
  // Reads what is there now, without waiting; and what comes for ms.
  void read_now();
  void read_for(int ms);
  // Reads until nothing more came for quiet_ms (for at most timeout_ms): the program has drawn
  // what it had to draw.
  void read_until_quiet(int quiet_ms, int timeout_ms);
  const std::string& output() const { return output_; }

  // The process state letter of /proc (R, S, T for stopped, ...); 0 once it is gone.
  char state() const;
  // Waits until the state is want, reading the output meanwhile where read is true.
  bool wait_for_state(char want, bool read, int timeout_ms);
  // The program's wait status once it ended within timeout_ms (the output read meanwhile
  // where read is true).
  std::optional<int> wait_for_end(bool read, int timeout_ms);

 private:
  void answer_queries(std::size_t from);

  int master_ = -1;
  std::string slave_path_;
  termios before_{};
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  int report_fd_ = -1;  // the leader writes the program's pid, then its wait status
  std::optional<int> status_;
  std::string output_;
  std::size_t answered_ = 0;  // the output up to here has had its queries answered
};

}  // namespace weza::test
