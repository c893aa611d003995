// Channel 0 of the 8254 as the BIOS leaves it: mode 3 (square wave), reload 0
// (65536), binary counting, low byte then high byte access.
//
// In mode 3 the count falls by 2 with every input clock and runs down twice
// per period: OUT is high in the first half and low in the second. At the
// start of each half the count is reloaded with 65536, which reads as 0.
// The count is a function of the phase (input clocks since the period began);
// this class holds what the chip latches and its low/high byte flip-flop.
#pragma once

#include <cstdint>

#include "platform/api/types.h"

namespace hw {

inline constexpr WORD kPitChannel0Port = 0x40;
inline constexpr WORD kPitCommandPort = 0x43;

class PitChannel0 {
public:
    // Status bits 5-0 of channel 0 as programmed by the BIOS (control word
    // 0x36): access lobyte/hibyte (11), mode 3 (011), binary (0).
    static constexpr BYTE kStatusProgramming = 0x36;
    static constexpr BYTE kStatusOut = 0x80;

    static constexpr WORD count_at(uint32_t phase) {
        return static_cast<WORD>(0u - 2u * phase);
    }
    static constexpr BYTE status_at(uint32_t phase) {
        return static_cast<BYTE>((phase < kInputClocksPerHalf ? kStatusOut : 0) | kStatusProgramming);
    }

    // Latches status and/or count at `phase`. As on the chip, a value that is
    // already latched and not yet read is kept; a second latch is ignored.
    void latch(bool status, bool count, uint32_t phase) {
        if (status && !m_status_latched) {
            m_status = status_at(phase);
            m_status_latched = true;
        }
        if (count && !m_count_latched) {
            m_count = count_at(phase);
            m_count_latched = true;
        }
    }

    bool has_latched_value() const { return m_status_latched || m_count_latched; }

    // A read of port 0x40 while something is latched: a latched status comes
    // first, then the latched count low byte, then its high byte.
    BYTE read_latched() {
        if (m_status_latched) {
            m_status_latched = false;
            return m_status;
        }
        const bool high = m_high_byte_next;
        m_high_byte_next = !high;
        if (high) {
            m_count_latched = false;
            return HIBYTE(m_count);
        }
        return LOBYTE(m_count);
    }

    // A read of port 0x40 with nothing latched: a byte of the live count.
    BYTE read_live(uint32_t phase) {
        const WORD count = count_at(phase);
        const bool high = m_high_byte_next;
        m_high_byte_next = !high;
        return high ? HIBYTE(count) : LOBYTE(count);
    }

private:
    static constexpr uint32_t kInputClocksPerHalf = 32768;

    WORD m_count = 0;
    BYTE m_status = 0;
    bool m_status_latched = false;
    bool m_count_latched = false;
    bool m_high_byte_next = false;
};

}  // namespace hw
