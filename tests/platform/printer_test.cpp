// The printer devices: the printer file takes whole printouts only and never waits on a FIFO;
// the printer command gets each printout on its standard input and is not waited on for ever.
#include "platform/printer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/fault.hpp"
#include "support/fault_of.hpp"

namespace weza::test {
namespace {

using namespace weza::platform;

struct Dir {
  Dir() {
    char tmpl[] = "/tmp/weza-printer-XXXXXX";
    EXPECT_NE(::mkdtemp(tmpl), nullptr);
    path = tmpl;
  }
  ~Dir() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string path;
};

const std::vector<std::string> kPrintout = {"Zeile 1 = 1", "", "\x84pfel 2*3 =   6"};
const std::string kPrintoutBytes = "Zeile 1 = 1\r\n\r\näpfel 2*3 =   6\r\n";

TEST(PrinterFile, AppendsWholePrintoutsInUtf8) {
  Dir d;
  FilePrinter printer(d.file("drucker.txt"));
  printer.print_lines(kPrintout);
  printer.print_line("noch");
  EXPECT_EQ(d.read("drucker.txt"), kPrintoutBytes + "noch\r\n");
}

struct NotAFile {
  const char* name;
  std::function<void(const Dir&)> make;  // makes drucker.txt
};

void PrintTo(const NotAFile& c, std::ostream* os) {
  *os << c.name;
}

class PrinterFileNotRegular : public ::testing::TestWithParam<NotAFile> {};

// A FIFO nobody reads would stop the program for good; a FIFO with a reader, a device or a
// directory is no printer file either: each is a printer that is not there.
TEST_P(PrinterFileNotRegular, IsAPrinterThatIsNotThere) {
  Dir d;
  GetParam().make(d);
  FilePrinter printer(d.file("drucker.txt"));
  EXPECT_EQ(fault_of([&] { printer.print_lines(kPrintout); }), err::kDeviceFault);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrinterFileNotRegular,
    ::testing::Values(
        NotAFile{"FifoWithoutAReader",
                 [](const Dir& d) { ::mkfifo(d.file("drucker.txt").c_str(), 0644); }},
        NotAFile{"FifoWithAReader",
                 [](const Dir& d) {
                   ::mkfifo(d.file("drucker.txt").c_str(), 0644);
                   // Stays open for the test's process: the reader end.
                   ::open(d.file("drucker.txt").c_str(), O_RDONLY | O_NONBLOCK);
                 }},
        NotAFile{"LinkToADevice",
                 [](const Dir& d) { ::symlink("/dev/null", d.file("drucker.txt").c_str()); }},
        NotAFile{"Directory", [](const Dir& d) { ::mkdir(d.file("drucker.txt").c_str(), 0755); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A printout that does not fit is cut off again: the file keeps what it had, and the next
// printout does not continue a broken one.
TEST(PrinterFile, APrintoutThatDoesNotFitIsCutOffAgain) {
  Dir d;
  { std::ofstream(d.file("drucker.txt"), std::ios::binary) << "vorher\r\n"; }
  const auto old_action = std::signal(SIGXFSZ, SIG_DFL);  // the printer holds it itself
  rlimit old{}, small{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  small.rlim_cur = 100;
  small.rlim_max = old.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &small);
  FilePrinter printer(d.file("drucker.txt"));
  const int error =
      fault_of([&] { printer.print_lines(std::vector<std::string>(25, std::string(80, 'x'))); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_action);
  EXPECT_EQ(error, err::kOutOfPaper);
  EXPECT_EQ(d.read("drucker.txt"), "vorher\r\n");
}

struct Command {
  const char* name;
  const char* command;  // run in the test's directory ($D)
  int limit_ms;
  int error;            // 0: printed
  const char* printed;  // what the command wrote to out.txt
};

void PrintTo(const Command& c, std::ostream* os) {
  *os << c.name << " (" << c.command << ", " << c.limit_ms << " ms)";
}

class PrinterCommands : public ::testing::TestWithParam<Command> {};

TEST_P(PrinterCommands, GetThePrintoutOrAreAPrinterThatIsNotThere) {
  Dir d;
  const std::string command = "cd '" + d.path + "' && " + GetParam().command;
  CommandPrinter printer(command, GetParam().limit_ms);
  EXPECT_EQ(fault_of([&] { printer.print_lines(kPrintout); }), GetParam().error);
  EXPECT_EQ(d.read("out.txt"), GetParam().printed);
  // A command that hung is gone, with the processes it started.
  if (std::string pid = d.read("pid.txt"); !pid.empty()) {
    EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "process " << pid << " still runs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterCommands,
    ::testing::Values(
        Command{"TakesThePrintout", "cat > out.txt", 5000, 0,
                "Zeile 1 = 1\r\n\r\näpfel 2*3 =   6\r\n"},
        Command{"Fails", "cat > out.txt; exit 3", 5000, err::kDeviceFault,
                "Zeile 1 = 1\r\n\r\näpfel 2*3 =   6\r\n"},
        Command{"IsMissing", "no-such-printer-command-here", 5000, err::kDeviceFault, ""},
        Command{"HangsAfterReading", "cat > out.txt; echo $$ > pid.txt; exec sleep 60", 300,
                err::kDeviceFault, "Zeile 1 = 1\r\n\r\näpfel 2*3 =   6\r\n"},
        Command{"HangsWithoutReading", "sleep 60 & echo $! > pid.txt; wait", 300, err::kDeviceFault,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterCommands, AHugePrintoutToACommandThatNeverReadsIsNotWaitedOnForEver) {
  Dir d;
  CommandPrinter printer("exec sleep 60", 300);
  const std::vector<std::string> big(20000, std::string(80, 'x'));  // far more than a pipe holds
  EXPECT_EQ(fault_of([&] { printer.print_lines(big); }), err::kDeviceFault);
}

// The command gets its input and the two outputs, nothing else: neither the /dev/null its outputs
// go to nor a descriptor the program holds without close-on-exec (one it was handed at its
// start). ls lists its own descriptors: those three, and 3, on which it reads the list.
TEST(PrinterCommands, GetOnlyTheStandardThreeDescriptors) {
  Dir d;
  const int stray = ::open(d.path.c_str(), O_RDONLY);  // no O_CLOEXEC
  ASSERT_GE(stray, 0);
  CommandPrinter printer("cd '" + d.path + "' && cat > /dev/null; ls /proc/self/fd > fds.txt",
                         5000);
  printer.print_lines(kPrintout);
  ::close(stray);
  EXPECT_EQ(d.read("fds.txt"), "0\n1\n2\n3\n");
}

TEST(PrinterFromEnvironment, PipesToWezaPrinterWhenItIsSet) {
  Dir d;
  const char* old = std::getenv("WEZA_PRINTER");
  const std::string saved = old ? old : "";
  struct Case {
    const char* value;  // nullptr: unset
    const char* file_gets;
    const char* command_gets;
  } cases[] = {{nullptr, "x\r\n", ""}, {"   ", "x\r\n", ""}, {"cat >> befehl.txt", "", "x\r\n"}};
  for (const auto& c : cases) {
    std::remove(d.file("drucker.txt").c_str());
    std::remove(d.file("befehl.txt").c_str());
    if (c.value) {
      const std::string v = c.value == std::string("   ") ? std::string(c.value)
                                                          : "cd '" + d.path + "' && " + c.value;
      ::setenv("WEZA_PRINTER", v.c_str(), 1);
    } else {
      ::unsetenv("WEZA_PRINTER");
    }
    printer_from_environment(d.file("drucker.txt"))->print_lines({"x"});
    EXPECT_EQ(d.read("drucker.txt"), c.file_gets) << (c.value ? c.value : "unset");
    EXPECT_EQ(d.read("befehl.txt"), c.command_gets) << (c.value ? c.value : "unset");
  }
  if (old)
    ::setenv("WEZA_PRINTER", saved.c_str(), 1);
  else
    ::unsetenv("WEZA_PRINTER");
}

}  // namespace
}  // namespace weza::test
