// The scripted PC: answers from its script and keeps a trace.
#include "platform/hw/scripted_pc.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/hw/pit_channel0.h"

namespace hw {

namespace {

// Plays a fixed script back to the code under test and writes every access into one trace string.
// A read-back command moves on to the next latch and rewinds the byte counter, and the reads of
// port 0x40 after it step through that latch. Tick values have their own position, so the two
// sequences advance independently.
constexpr BYTE kReadBackStatusAndCount0 = 0xC2;

// The digit count is a minimum width: port 0x43 gives "43", while 0x3DA would give "3DA" in full.
std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

ScriptedPc::ScriptedPc(std::vector<TimerLatch> latches, std::vector<DWORD> ticks)
    : m_latches(std::move(latches)), m_ticks(std::move(ticks)) {}

void ScriptedPc::record(const std::string& event) {
    if (!m_trace.empty()) {
        m_trace += ' ';
    }
    m_trace += event;
}

void ScriptedPc::exhausted(const char* what) const {
    std::fprintf(stderr, "ScriptedPc: the script has no more %s; trace so far: %s\n", what, m_trace.c_str());
    std::abort();
}

void ScriptedPc::set_interrupt_flag(bool enabled) {
    record(enabled ? "sti" : "cli");
    ++(enabled ? m_enables : m_disables);
    m_interrupts_enabled = enabled;
}

void ScriptedPc::write_port(WORD port, BYTE value) {
    record("out" + hex(port, 2) + "=" + hex(value, 2));
    if (port != kPitCommandPort) {
        return;
    }
    m_commands.push_back(value);
    if (value == kReadBackStatusAndCount0) {
        if (m_next_latch == m_latches.size()) {
            exhausted("timer latches");
        }
        ++m_next_latch;
        m_bytes_read = 0;
    }
}

BYTE ScriptedPc::read_port(WORD port) {
    record("in" + hex(port, 2));
    // The byte counter starts at 3, so a read before any latch leaves here and the index
    // m_next_latch - 1 below cannot wrap.
    if (port != kPitChannel0Port || m_bytes_read >= 3) {
        return 0xFF;
    }
    const TimerLatch& latch = m_latches[m_next_latch - 1];
    switch (m_bytes_read++) {
        case 0:
            return latch.status;
        case 1:
            return LOBYTE(latch.count);
        default:
            return HIBYTE(latch.count);
    }
}

WORD ScriptedPc::read_bios_data_word(WORD offset) {
    record("bios" + hex(offset, 2));
    if (offset == kBiosTickCountOffset) {
        if (m_next_ticks == m_ticks.size()) {
            exhausted("tick values");
        }
        // Kept so that the high word read next belongs to the same tick value.
        m_current_ticks = m_ticks[m_next_ticks++];
        return LOWORD(m_current_ticks);
    }
    if (offset == kBiosTickCountOffset + 2) {
        return HIWORD(m_current_ticks);
    }
    return 0;
}

void ScriptedPc::io_delay() { record("delay"); }

}  // namespace hw
