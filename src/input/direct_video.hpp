// Fast print: a run of characters in one attribute straight into the video page, neither moving
// the cursor nor touching the console colours. It lives with the keyboard tables because print at
// writes through it and this module sits below the dialog library, which uses it as well.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/video.hpp"

namespace weza::input {

// Writes chars from pos going right. The page is linear, so a run past column 80 continues on
// the next row; cells before the page or after row 25 are not written.
void fast_print(platform::VideoPage& page, ScreenPos pos, std::string_view chars,
                std::uint8_t attr);

}  // namespace weza::input
