// A list of handles that keeps up to N of them in itself, so that the short
// lists taken again and again (a window's children, a dialog's controls)
// cost no heap; a longer list moves to a vector as it grows.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/api/types.h"

namespace kernel {

template <std::size_t N>
class HandleList {
public:
    HandleList() = default;
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    void push_back(HANDLE handle) {
        if (m_count == N && m_more.empty()) m_more.assign(m_inline.begin(), m_inline.end());
        if (m_more.empty()) {
            m_inline[m_count] = handle;
        } else {
            m_more.push_back(handle);
        }
        ++m_count;
    }

    std::span<const HANDLE> all() const { return {data(), m_count}; }
    const HANDLE* begin() const { return data(); }
    const HANDLE* end() const { return data() + m_count; }
    std::size_t size() const { return m_count; }
    HANDLE operator[](std::size_t i) const { return data()[i]; }

private:
    const HANDLE* data() const { return m_more.empty() ? m_inline.data() : m_more.data(); }

    std::array<HANDLE, N> m_inline;
    std::vector<HANDLE> m_more;  // all of them, once there are more than N
    std::size_t m_count = 0;
};

}  // namespace kernel
