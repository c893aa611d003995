// A bounds-checked cursor over the bytes of a compiled resource. A template is
// data, so every read checks that the bytes are there; the first failed read
// records what was missing and where, and every later read fails too, so a
// parser can read a whole record and test once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kernel {

class ResourceReader {
public:
    explicit ResourceReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t offset() const { return m_offset; }
    std::size_t remaining() const { return ok() ? m_bytes.size() - m_offset : 0; }
    bool at_end() const { return remaining() == 0; }

    uint8_t byte(const char* what) {
        if (!need(1, what)) return 0;
        return m_bytes[m_offset++];
    }

    uint16_t word(const char* what) {
        if (!need(2, what)) return 0;
        uint16_t value = static_cast<uint16_t>(m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8));
        m_offset += 2;
        return value;
    }

    uint32_t dword(const char* what) {
        if (!need(4, what)) return 0;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | m_bytes[m_offset + static_cast<std::size_t>(i)];
        m_offset += 4;
        return value;
    }

    // A zero-terminated string; the terminator must lie inside the bytes.
    std::string string(const char* what) {
        if (!ok()) return {};
        for (std::size_t end = m_offset; end < m_bytes.size(); ++end) {
            if (m_bytes[end] == 0) {
                std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_offset), end - m_offset);
                m_offset = end + 1;
                return text;
            }
        }
        fail(std::string(what) + " has no terminating zero");
        return {};
    }

    std::span<const uint8_t> bytes(std::size_t count, const char* what) {
        if (!need(count, what)) return {};
        std::span<const uint8_t> part = m_bytes.subspan(m_offset, count);
        m_offset += count;
        return part;
    }

    // Records a failure found by the parser itself (a bad value rather than
    // missing bytes); only the first failure is kept.
    void fail(const std::string& message) {
        if (ok()) m_error = message + " at offset " + std::to_string(m_offset);
    }

private:
    bool need(std::size_t count, const char* what) {
        if (!ok()) return false;
        if (m_bytes.size() - m_offset < count) {
            fail(std::string("truncated ") + what);
            return false;
        }
        return true;
    }

    std::span<const uint8_t> m_bytes;
    std::size_t m_offset = 0;
    std::string m_error;
};

}  // namespace kernel
