// The state of the controls that keep more than a few words (edits, scroll
// bars, combo boxes): one object per window, made at WM_NCCREATE and freed at
// WM_NCDESTROY. It lives in a table indexed by the window handle rather than
// behind a pointer in the window's extra bytes, so nothing the program writes
// into a window can make a control follow a stale pointer.
//
// The table is direct: a handle's high byte picks a page of 256 slots, its
// low byte the slot, so a lookup is two loads and no search. States of
// destroyed controls are kept for the next control of the kind, and so is a
// page whose controls are all gone (fresh handles climb through the pages
// as dialogs come and go), so creating and destroying controls reaches the
// heap only while the number of live controls grows.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/api/types.h"

namespace dialog {

template <class State>
class ControlStates {
public:
    // The state of a live control of this kind, or nullptr.
    State* find(HWND hwnd) const {
        const std::unique_ptr<Page>& page = m_pages[page_of(hwnd)];
        return page ? page->slots[slot_of(hwnd)].get() : nullptr;
    }

    // A state as a new control of the kind starts (replacing one the handle
    // may still have).
    State& create(HWND hwnd) {
        std::unique_ptr<Page>& page = m_pages[page_of(hwnd)];
        if (!page) {
            if (m_spare_pages.empty()) {
                page = std::make_unique<Page>();
            } else {
                page = std::move(m_spare_pages.back());
                m_spare_pages.pop_back();
            }
        }
        std::unique_ptr<State>& slot = page->slots[slot_of(hwnd)];
        if (slot) {
            *slot = State{};
            return *slot;
        }
        if (!m_spare.empty()) {
            slot = std::move(m_spare.back());
            m_spare.pop_back();
            *slot = State{};
        } else {
            slot = std::make_unique<State>();
        }
        ++page->live;
        return *slot;
    }

    void erase(HWND hwnd) {
        std::unique_ptr<Page>& page = m_pages[page_of(hwnd)];
        if (!page) return;
        std::unique_ptr<State>& slot = page->slots[slot_of(hwnd)];
        if (!slot) return;
        m_spare.push_back(std::move(slot));
        if (--page->live == 0) m_spare_pages.push_back(std::move(page));
    }

private:
    static constexpr std::size_t kSlotsPerPage = 0x100;
    struct Page {
        std::array<std::unique_ptr<State>, kSlotsPerPage> slots;
        std::size_t live = 0;  // slots that hold a state
    };

    static std::size_t page_of(HWND hwnd) { return static_cast<std::size_t>(hwnd) >> 8; }
    static std::size_t slot_of(HWND hwnd) { return static_cast<std::size_t>(hwnd) & (kSlotsPerPage - 1); }

    std::array<std::unique_ptr<Page>, 0x10000 / kSlotsPerPage> m_pages;
    std::vector<std::unique_ptr<State>> m_spare;
    std::vector<std::unique_ptr<Page>> m_spare_pages;  // every slot empty
};

}  // namespace dialog
