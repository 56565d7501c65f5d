// Small POSIX helpers shared by the file services and the printer device.
#include "platform/posix_io.hpp"

#include <unistd.h>

#include <cerrno>

namespace weza::platform {

int write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace weza::platform
