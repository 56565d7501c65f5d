// Sheet file guards (see sheet_file_guard.hpp).
#include "files/sheet_file_guard.hpp"

#include <string>
#include <variant>

#include "core/fault.hpp"

namespace weza::files {

void refuse_to_replace_non_sheet(platform::DosFiles& files, std::string_view name) {
  const platform::FileRead there = files.try_read_file(name);
  if (const Fault* fault = std::get_if<Fault>(&there)) {
    const int number = fault->number;
    if (number == err::kFileNotFound || number == err::kPathNotFound) return;  // a new file
    // Larger than any sheet the program writes or reads: not one of its sheets.
    if (number == err::kOutOfMemory) throw_fault(err::kWouldReplaceNonSheet);
    throw_fault(number);
  }
  const std::string& bytes = std::get<std::string>(there);
  if (!bytes.empty() && !sheet::sheet_file_items(bytes)) throw_fault(err::kWouldReplaceNonSheet);
}

bool is_empty_file(platform::DosFiles& files, std::string_view name) {
  const platform::FileRead there = files.try_read_file(name);
  const std::string* bytes = std::get_if<std::string>(&there);
  return bytes && bytes->empty();
}

}  // namespace weza::files
