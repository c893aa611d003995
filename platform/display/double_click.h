// The Windows rule for a double click, applied where mouse presses are read:
// a second press of the same button within 500 ms of the first and within the
// double-click rectangle (4 x 4 pixels centred on the first press) is a
// double click. The press after a double click starts afresh, so three quick
// presses are a double click and a single press.
#pragma once

#include <cstdint>

#include "platform/user/input.h"

namespace display {

constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickWidth = 4;
constexpr int kDoubleClickHeight = 4;

class DoubleClickRule {
public:
    // True when this press completes a double click. `time_ms` is the input
    // device's millisecond clock, which may wrap.
    bool is_double_click(user::InputEvent::Button button, int x, int y, uint32_t time_ms);

private:
    bool m_armed = false;
    user::InputEvent::Button m_button = user::InputEvent::Button::Left;
    int m_x = 0;
    int m_y = 0;
    uint32_t m_time_ms = 0;
};

}  // namespace display
