// GetSystemMetrics: one table indexed by metric number; unknown numbers give 0,
// as on Windows.
#include "platform/user/system_metrics.h"

namespace user {
namespace {

using detail::kMetricCount;

struct MetricValue {
    int16_t index;
    int16_t value;
};

// Windows 3.0 on VGA: 4-pixel sizing frame, 20-pixel caption and menu bar,
// 32 x 32 icons and cursors.
constexpr MetricValue kVgaMetrics[] = {
    {SM_CXSCREEN, kDefaultScreenWidth},
    {SM_CYSCREEN, kDefaultScreenHeight},
    {SM_CYCAPTION, 20},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 20},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
};

constexpr std::array<int16_t, kMetricCount> make_default_metrics() {
    std::array<int16_t, kMetricCount> metrics{};
    for (const MetricValue& metric : kVgaMetrics) metrics[static_cast<std::size_t>(metric.index)] = metric.value;
    return metrics;
}

}  // namespace

std::array<int16_t, kMetricCount> detail::g_metrics = make_default_metrics();

bool set_screen_size(int16_t width, int16_t height) {
    if (width <= 0 || height <= 0) return false;
    detail::g_metrics[SM_CXSCREEN] = width;
    detail::g_metrics[SM_CYSCREEN] = height;
    return true;
}

}  // namespace user

int16_t GetSystemMetrics(int16_t nIndex) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= user::detail::kMetricCount) return 0;
    return user::detail::g_metrics[static_cast<std::size_t>(nIndex)];
}
