// The state of the controls that keep more than a few words (edits, scroll
// bars, combo boxes): one object per window, made at WM_NCCREATE and freed at
// WM_NCDESTROY. It lives in a table keyed by the window handle rather than
// behind a pointer in the window's extra bytes, so nothing the program writes
// into a window can make a control follow a stale pointer.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/api/types.h"

namespace dialog {

template <class State>
class ControlStates {
public:
    // The state of a live control of this kind, or nullptr.
    State* find(HWND hwnd) const {
        const auto it = m_states.find(hwnd);
        return it != m_states.end() ? it->second.get() : nullptr;
    }
    State& create(HWND hwnd) {
        std::unique_ptr<State>& slot = m_states[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    void erase(HWND hwnd) { m_states.erase(hwnd); }

private:
    std::unordered_map<HWND, std::unique_ptr<State>> m_states;
};

}  // namespace dialog
