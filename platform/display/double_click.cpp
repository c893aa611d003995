/*
 * Decides whether a mouse press completes a double click by comparing it with the press remembered
 * from the call before.
 */
#include "platform/display/double_click.h"

#include <cstdlib>

namespace display {

bool DoubleClickRule::is_double_click(user::InputEvent::Button button, int x, int y,
                                      uint32_t time_ms) {
    // Unsigned subtraction survives a wrapped clock: 5 - 0xFFFFFFFB gives 10 ms.
    const bool is_double = m_armed && button == m_button &&
                           time_ms - m_time_ms <= kDoubleClickMs &&
                           std::abs(x - m_x) <= kDoubleClickWidth / 2 &&
                           std::abs(y - m_y) <= kDoubleClickHeight / 2;
    m_armed = !is_double;
    m_button = button;
    m_x = x;
    m_y = y;
    m_time_ms = time_ms;
    return is_double;
}

}  // namespace display
