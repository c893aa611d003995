// Moving through a dialog's controls: in creation order, by tab stops, inside
// groups, and by mnemonic.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/api/dialog.h"

namespace dialog {

// The dialog's child windows in order (the order the template made them),
// read when the list is made. Up to kInlineCount children (a template holds
// at most 255 controls) need no heap.
class ChildList {
public:
    explicit ChildList(HWND dialog);
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::span<const HWND> all() const { return {data(), m_count}; }
    const HWND* begin() const { return data(); }
    const HWND* end() const { return data() + m_count; }
    std::size_t size() const { return m_count; }
    HWND operator[](std::size_t i) const { return data()[i]; }
    // The position of `hwnd` in the list, -1 when it is not there.
    int index_of(HWND hwnd) const;

private:
    static constexpr std::size_t kInlineCount = 256;
    const HWND* data() const { return m_more.empty() ? m_inline.data() : m_more.data(); }

    std::array<HWND, kInlineCount> m_inline;
    std::vector<HWND> m_more;  // all of them, once there are more than the inline buffer holds
    std::size_t m_count = 0;
};

// The controls of `control`'s group, in order: from the nearest WS_GROUP
// control at or before it to the one before the next WS_GROUP control.
// Empty when `control` is not in `children`.
std::span<const HWND> group_members(const ChildList& children, HWND control);

// Visible and enabled by its own style bits, so a control of a dialog not
// shown yet counts too.
bool can_take_focus(HWND control);

// The control whose text carries the mnemonic `letter`, searching from the
// one after `from` and wrapping around; for a label (a static text or a
// group box), the tab stop after it (`by_label` then). control 0 when none does.
struct MnemonicTarget {
    HWND control = 0;
    bool by_label = false;
};
MnemonicTarget find_mnemonic_control(HWND dialog, HWND from, char letter);

}  // namespace dialog
