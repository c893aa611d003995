// Reads a fuzz input as a stream of little-endian numbers and byte runs.
// Past the end every read gives 0 (or an empty run), so any input is a
// whole program for the targets that decode one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class InputReader {
public:
    InputReader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    std::size_t remaining() const { return m_size - m_at; }

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t word() {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | (byte() << 8));
    }
    int16_t int16() { return static_cast<int16_t>(word()); }
    uint32_t dword() {
        const uint32_t low = word();
        return low | (static_cast<uint32_t>(word()) << 16);
    }

    // One of the `count` entries of a table, picked by the next byte.
    template <class T, std::size_t N>
    const T& pick(const T (&table)[N]) {
        return table[byte() % N];
    }

    // Fills `out` with the next `count` bytes; what the input lacks is 0.
    void fill(void* out, std::size_t count) {
        const std::size_t have = count < remaining() ? count : remaining();
        std::memcpy(out, m_data + m_at, have);
        std::memset(static_cast<uint8_t*>(out) + have, 0, count - have);
        m_at += have;
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace fuzz
