// RectList: the rectangles of a region. The first few live inside the
// object, so that the common regions (a window's area, a clip, a fill: one
// rectangle or a handful) are made, copied and dropped without the heap;
// longer lists move to a vector.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace gdi {

class RectList {
public:
    static constexpr std::size_t kInline = 4;

    RectList() = default;
    RectList(const RectList&) = default;
    RectList& operator=(const RectList&) = default;
    RectList(RectList&& other) noexcept { take(other); }
    RectList& operator=(RectList&& other) noexcept {
        if (this != &other) take(other);
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Rect* data() { return m_on_heap ? m_heap.data() : m_inline.data(); }
    const Rect* data() const { return m_on_heap ? m_heap.data() : m_inline.data(); }
    Rect* begin() { return data(); }
    Rect* end() { return data() + m_size; }
    const Rect* begin() const { return data(); }
    const Rect* end() const { return data() + m_size; }
    Rect& operator[](std::size_t i) { return data()[i]; }
    const Rect& operator[](std::size_t i) const { return data()[i]; }
    Rect& back() { return data()[m_size - 1]; }
    operator std::span<const Rect>() const { return {data(), m_size}; }

    void push_back(const Rect& r) {
        if (!m_on_heap) {
            if (m_size < kInline) {
                m_inline[m_size++] = r;
                return;
            }
            m_heap.assign(m_inline.begin(), m_inline.begin() + static_cast<std::ptrdiff_t>(m_size));
            m_on_heap = true;
        }
        m_heap.push_back(r);
        ++m_size;
    }

    // Keeps the first `size` rectangles.
    void truncate(std::size_t size) {
        if (size >= m_size) return;
        if (m_on_heap) m_heap.resize(size);
        m_size = size;
    }

    void clear() {
        m_heap.clear();
        m_on_heap = false;
        m_size = 0;
    }

    friend bool operator==(const RectList& a, const RectList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void take(RectList& other) {
        m_inline = other.m_inline;
        m_heap = std::move(other.m_heap);
        m_size = other.m_size;
        m_on_heap = other.m_on_heap;
        other.m_heap.clear();
        other.m_size = 0;
        other.m_on_heap = false;
    }

    std::array<Rect, kInline> m_inline{};
    std::vector<Rect> m_heap;
    std::size_t m_size = 0;
    bool m_on_heap = false;
};

}  // namespace gdi
