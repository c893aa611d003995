// The system metrics behind GetSystemMetrics: the screen size, which the host
// sets from its options, and the fixed sizes of the Windows 3.0 VGA look.
#pragma once

#include <cstdint>

namespace user {

constexpr int16_t kDefaultScreenWidth = 1280;
constexpr int16_t kDefaultScreenHeight = 1024;

// Sets what SM_CXSCREEN and SM_CYSCREEN report. A size that is not positive
// is refused (false) and the old size kept.
bool set_screen_size(int16_t width, int16_t height);

}  // namespace user
