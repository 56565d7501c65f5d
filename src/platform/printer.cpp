// The printer file: each line appended to drucker.txt with one open/write/close, so a line is
// either on disk or reported as an error.
#include "platform/printer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "platform/posix_io.hpp"

namespace weza::platform {

void FilePrinter::print_line(std::string_view cp437_line) {
  std::string bytes = cp437::to_utf8(cp437_line);
  bytes += "\r\n";
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) raise(err::kDeviceFault);
  int failure = write_all(fd, bytes);
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG) raise(err::kOutOfPaper);
  if (failure != 0) raise(err::kDeviceIo);
}

}  // namespace weza::platform
