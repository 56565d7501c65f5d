// What tells one state of a file on disk from another without reading it: which file (device
// and inode), its size and its modification time. The file commands keep the stamp of the file
// a sheet was loaded from or saved to, so that a save can see that another program wrote it
// meanwhile.
#pragma once

#include <cstdint>

namespace weza {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

}  // namespace weza
