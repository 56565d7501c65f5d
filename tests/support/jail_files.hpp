// The real file services held in one directory, for the runs that feed the whole program random
// keys (the random-key tests, the program fuzzer and its soak): the file dialog cannot leave the
// directory, and a save or a delete outside it is refused with error 70, so that however the keys
// fall, and whoever runs them, root too, nothing outside the directory is written. Reading
// stays free: a load from elsewhere writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fault.hpp"
#include "platform/dos_files.hpp"

namespace weza::test {

class JailFiles final : public platform::PosixDosFiles {
 public:
  explicit JailFiles(std::string root) : root_(std::move(root)) { change_directory(root_); }

  void write_file(std::string_view dos_path, std::string_view bytes) override {
    refuse_outside(dos_path);
    PosixDosFiles::write_file(dos_path, bytes);
  }
  int delete_files(std::string_view dos_path) override {
    refuse_outside(dos_path);
    return PosixDosFiles::delete_files(dos_path);
  }
  std::optional<Fault> try_change_directory(std::string_view dos_path) override {
    if (!inside(dos_path)) {
      ++refused;
      return Fault{err::kPathNotFound};
    }
    return PosixDosFiles::try_change_directory(dos_path);
  }
  std::vector<platform::DirEntry> list(std::string_view mask, int search_attr) override {
    auto entries = PosixDosFiles::list(mask, search_attr);
    if (cwd() == root_)
      std::erase_if(entries, [](const platform::DirEntry& e) { return e.real_name == ".."; });
    return entries;
  }

  int refused = 0;  // requests that would have left the directory

 private:
  bool inside(std::string_view dos_path) const {
    const std::optional<std::string> p = find_posix_path(dos_path);
    if (!p) return true;  // a name the file services refuse themselves
    return *p == root_ || p->starts_with(root_ + "/");
  }
  void refuse_outside(std::string_view dos_path) {
    if (inside(dos_path)) return;
    ++refused;
    throw_fault(err::kPermissionDenied);
  }
  std::string root_;
};

}  // namespace weza::test
