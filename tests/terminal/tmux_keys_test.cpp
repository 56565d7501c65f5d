// The decoder against the bytes tmux really sends: a private tmux server runs a pane that logs
// its raw input to a file, send-keys presses the keys, and the log is decoded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/scan_codes.hpp"
#include "terminal/input_decoder.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

namespace fs = std::filesystem;

// Builds a two-byte string, NUL then the scan code. The initializer list keeps the leading NUL, at
// which a plain C string would end.
std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

bool have_tmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// A file that can't be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Polls up to 250 times, 20 ms apart, so it gives up after about five seconds. A missing file
// never matches, whatever the suffix.
bool wait_for(const fs::path& p, std::string_view suffix) {
  for (int i = 0; i < 250; ++i) {
    if (fs::exists(p) && slurp(p).ends_with(suffix)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

struct Press {
  // Pasted unquoted into a shell command, so an entry may carry options such as -l for literal
  // text.
  std::string keys;  // send-keys arguments
  std::string expected;
};

// Owns the socket name and a temporary directory, both carrying the process id so that parallel
// runs don't collide. The constructor starts no server; the test's new-session does that. The
// destructor kills the server before it removes the directory the pane logs into.
class TmuxServer {
 public:
  TmuxServer() : socket_("weza-keys-" + std::to_string(::getpid())) {
    dir_ = fs::temp_directory_path() / socket_;
    fs::create_directories(dir_);
  }
  ~TmuxServer() {
    run("kill-server >/dev/null 2>&1");
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  int run(const std::string& args) const {
    // The private socket and the empty configuration keep the user's own sessions and settings
    // out. The UTF-8 locale and -u let ä and ß pass as characters.
    return std::system(("LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " -f /dev/null " + args).c_str());
  }
  fs::path file(const char* name) const { return dir_ / name; }

 private:
  std::string socket_;
  fs::path dir_;
};

TEST(TmuxKeys, DecodesWhatTmuxSends) {
  if (!have_tmux()) {
    if (::geteuid() != 0) GTEST_SKIP() << "tmux is not installed";
    FAIL() << "tmux is missing (make deps installs it)";
  }
  TmuxServer tmux;
  const fs::path log = tmux.file("keys.log");
  const fs::path ready = tmux.file("ready");
  // The pane: raw mode (no echo, no line editing, no CR translation), then every byte to a file.
  const std::string logger =
      "stty raw -echo && : > " + ready.string() + " && exec cat > " + log.string();
  // The single quotes hand the whole line to the pane's shell; without them the outer shell would
  // act on its && and > itself.
  ASSERT_EQ(tmux.run("new-session -d -x 80 -y 25 '" + logger + "'"), 0);
  ASSERT_EQ(tmux.run("set-option -g escape-time 10"), 0);
  // The ready file appears only after stty has succeeded, so no key is sent while the pane still
  // echoes or translates CR.
  ASSERT_TRUE(wait_for(ready, "")) << "the logging pane did not start";

  // Text is expected in code page 437, not UTF-8: ä is the one byte 0x84.
  const std::vector<Press> presses = {
      {"F1", ext(scan::kF1)},
      {"M-F1", ext(scan::kAltF1)},
      {"C-F1", ext(scan::kCtrlF1)},
      {"S-F1", ext(scan::shift_f(1))},
      {"F10", ext(scan::kF10)},
      {"M-F10", ext(scan::kAltF10)},
      {"C-F10", ext(scan::ctrl_f(10))},
      {"F5", ext(scan::kF5)},
      {"C-Left", ext(scan::kCtrlLeft)},
      {"C-Right", ext(scan::kCtrlRight)},
      {"Home", ext(scan::kHome)},
      {"End", ext(scan::kEnd)},
      {"C-Home", ext(scan::kCtrlHome)},
      {"C-End", ext(scan::kCtrlEnd)},
      {"IC", ext(scan::kIns)},
      {"DC", ext(scan::kDel)},
      {"PPage", ext(scan::kPageUp)},
      {"NPage", ext(scan::kPageDown)},
      {"C-PPage", ext(scan::kCtrlPageUp)},
      {"C-NPage", ext(scan::kCtrlPageDown)},
      {"Up", ext(scan::kUp)},
      {"Down", ext(scan::kDown)},
      {"Left", ext(scan::kLeft)},
      {"Right", ext(scan::kRight)},
      {"BTab", ext(scan::kShiftTab)},
      {"M-r", ext(scan::kAltR)},
      {"M-y", ext(scan::kAltY)},
      {"M-z", ext(scan::alt_letter('z'))},
      {"M-1", ext(scan::kAlt1)},
      {"Enter", "\r"},
      {"Tab", "\t"},
      {"BSpace", "\x08"},
      {"C-p", "\x10"},
      {"C-y", "\x19"},
      {"-l ä", "\x84"},
      {"-l ß", "\xe1"},
  };
  std::vector<InputEvent> expected;
  for (const Press& p : presses) {
    ASSERT_EQ(tmux.run("send-keys " + p.keys), 0) << p.keys;
    // The bar after each key makes two events per press, so event i belongs to press i / 2.
    ASSERT_EQ(tmux.run("send-keys -l '|'"), 0);
    expected.push_back(KeyEvent{p.expected});
    expected.push_back(KeyEvent{"|"});
  }
  // Keys arrive in order, so once the log ends with this marker all earlier ones are in it.
  // Unquoted, # would start a shell comment.
  ASSERT_EQ(tmux.run("send-keys -l '#END'"), 0);
  ASSERT_TRUE(wait_for(log, "#END")) << "tmux did not deliver the keys: " << slurp(log);
  for (const char* c : {"#", "E", "N", "D"}) expected.push_back(KeyEvent{c});

  InputDecoder d;
  // The times are passed by hand, so the result doesn't depend on how fast the test runs.
  d.feed(slurp(log), 0);
  d.tick(InputDecoder::kEscTimeoutMs);
  std::vector<InputEvent> got;
  while (d.has_event()) got.push_back(d.next_event());
  // Must stop the test on a mismatch, because the loop indexes both vectors by i.
  ASSERT_EQ(got.size(), expected.size());
  // The marker's four events lie past the 36 presses (i / 2 is 36 or 37); the modulo keeps the
  // index in range.
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], expected[i])
        << "key " << i / 2 << ": " << presses[i / 2 % presses.size()].keys;
}

}  // namespace
}  // namespace weza::test
