// A PC for tests: it answers the timer's read-back latches and the BIOS tick
// count from given sequences and records what the program did.
//
// Each read-back command (0xC2 to port 0x43) takes the next latch of the
// script; the following reads of port 0x40 give its status, count low byte
// and count high byte. Each read of 0040:006C takes the next tick value;
// 0040:006E gives the high word of the value last taken. A program that asks
// for more than the script holds is a failing test: the PC says so on stderr
// and aborts, rather than letting a retry loop spin for ever.
#pragma once

#include <string>
#include <vector>

#include "platform/hw/pc.h"

namespace hw {

struct TimerLatch {
    BYTE status;
    WORD count;
};

class ScriptedPc final : public Pc {
public:
    ScriptedPc(std::vector<TimerLatch> latches, std::vector<DWORD> ticks);

    void set_interrupt_flag(bool enabled) override;
    void write_port(WORD port, BYTE value) override;
    BYTE read_port(WORD port) override;
    WORD read_bios_data_word(WORD offset) override;
    void io_delay() override;

    // Every access in order, space separated: "cli", "sti", "out43=C2",
    // "in40", "delay", "bios6C".
    const std::string& trace() const { return m_trace; }
    // The bytes written to port 0x43.
    const std::vector<BYTE>& commands() const { return m_commands; }
    int latch_count() const { return static_cast<int>(m_next_latch); }
    int tick_reads() const { return static_cast<int>(m_next_ticks); }
    int disable_count() const { return m_disables; }
    int enable_count() const { return m_enables; }
    bool interrupts_enabled() const { return m_interrupts_enabled; }

private:
    void record(const std::string& event);
    [[noreturn]] void exhausted(const char* what) const;

    std::vector<TimerLatch> m_latches;
    std::vector<DWORD> m_ticks;
    std::size_t m_next_latch = 0;
    std::size_t m_next_ticks = 0;
    int m_bytes_read = 3;  // of the current latch: status, low, high
    DWORD m_current_ticks = 0;
    std::string m_trace;
    std::vector<BYTE> m_commands;
    int m_disables = 0;
    int m_enables = 0;
    bool m_interrupts_enabled = true;
};

}  // namespace hw
