// The wezcalc program run as a child process on fixture files in a directory of its own: its exit
// status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.hpp"
#include "sheet/result_text.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class Wezcalc : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("wezcalc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // A sheet file of a new sheet's size whose line 1 (behind the header row) begins with the
  // cells given: the calculation text's and the display text's, as a save writes them.
  std::string write_sheet_line(const std::string& name, std::string_view calc_cells,
                               std::string_view display_cells) {
    std::string calc(sheet::kNewSheetCells, ' '), display = calc;
    calc.replace(sheet::kSheetColumns, calc_cells.size(), calc_cells);
    display.replace(sheet::kSheetColumns, display_cells.size(), display_cells);
    return write(name, sheet::encode_sheet(calc, display, 0));
  }

  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // wezcalc with args, behind an optional environment setting ("LANG=de_DE.UTF-8"), its output
  // into a file that is read back or to the redirection given (">/dev/full", ">&-").
  Outcome run(const std::string& args, const std::string& environment = "",
              const std::string& output = "") {
    const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    const std::string cmd = (environment.empty() ? "" : "env " + environment + " ") +
                            std::string(WEZA_BINARY_DIR "/wezcalc ") + args + " " +
                            (output.empty() ? ">" + out.string() : output) + " 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output.empty() ? slurp(out) : "", slurp(err)};
  }

  // wezcalc with args reading standard input from a pipe that cat fills with the file.
  Outcome run_piped(const std::string& file, const std::string& args) {
    const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    const std::string cmd = "cat " + file + " | " + std::string(WEZA_BINARY_DIR "/wezcalc ") +
                            args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
  fs::path dir_;
};

// A host for the engine in the test process: the boxes, bell and printer stay silent. Given a
// sheet, it writes every result into the sheet's result text, as the program's hosts do.
class SilentHost final : public weza::engine::CalcHost {
 public:
  explicit SilentHost(weza::sheet::SheetTexts* sheet = nullptr) : sheet_(sheet) {}
  void pass_started() override {
    if (sheet_ != nullptr) sheet_->begin_results();
  }
  void pass_found_no_task() override {}
  void task_started(int) override {}
  void show_result(const weza::engine::TaskResult& r) override {
    if (sheet_ != nullptr) sheet_->write_result(r.equals_position, r.result_text());
  }
  void message_box(std::string_view, const std::vector<weza::Text>&) override {}
  void bell() override {}
  void print_line(std::string_view) override {}

 private:
  weza::sheet::SheetTexts* sheet_;
};

}  // namespace weza::test
