// The system metrics behind GetSystemMetrics: the screen size, which the host
// sets from its options, and the fixed sizes of the Windows 3.0 VGA look.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/api/user.h"

namespace user {

constexpr int16_t kDefaultScreenWidth = 1280;
constexpr int16_t kDefaultScreenHeight = 1024;

// Sets what SM_CXSCREEN and SM_CYSCREEN report. A size that is not positive
// is refused (false) and the old size kept.
bool set_screen_size(int16_t width, int16_t height);

namespace detail {
inline constexpr std::size_t kMetricCount = SM_CYFRAME + 1;
// The table behind GetSystemMetrics, indexed by metric number.
extern std::array<int16_t, kMetricCount> g_metrics;
}  // namespace detail

// The screen's size, as GetSystemMetrics reports it, without the call: the
// window manager asks for it on every visible region and paint search.
inline int16_t screen_width() { return detail::g_metrics[SM_CXSCREEN]; }
inline int16_t screen_height() { return detail::g_metrics[SM_CYSCREEN]; }

}  // namespace user
