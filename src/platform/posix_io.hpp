// Small POSIX helpers shared by the file services and the printer device.
#pragma once

#include <string_view>

namespace weza::platform {

// Writes all of bytes to fd, retrying on EINTR and short writes; returns 0 or the errno value.
int write_all(int fd, std::string_view bytes);

}  // namespace weza::platform
