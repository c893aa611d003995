// The PC the program's hardware calls reach: the interrupt flag, port I/O and
// the BIOS data area. One machine is installed at a time. By default that is
// the emulated PC; tests install a scripted one for the length of a scope.
#pragma once

#include "platform/api/types.h"

namespace hw {

// 0040:006C, the BIOS tick count: a DWORD of timer ticks since midnight.
inline constexpr WORD kBiosTickCountOffset = 0x6C;

class Pc {
public:
    virtual ~Pc() = default;

    // CLI (false) and STI (true).
    virtual void set_interrupt_flag(bool enabled) = 0;
    virtual void write_port(WORD port, BYTE value) = 0;
    virtual BYTE read_port(WORD port) = 0;
    // The word at 0040:offset.
    virtual WORD read_bios_data_word(WORD offset) = 0;
    // The short delay after a port access. Real hardware needs it; the
    // emulated PC does not, a scripted PC records it.
    virtual void io_delay() {}
};

// The machine the API calls reach.
Pc& installed_pc();

// The emulated PC that is installed unless something else is.
Pc& emulated_pc();

// Installs `pc` (nullptr: the emulated PC) and returns the one it replaces.
Pc* install_pc(Pc* pc);

// Installs a PC for the lifetime of the guard, then puts back the previous one.
class ScopedPc {
public:
    explicit ScopedPc(Pc& pc) : m_previous(install_pc(&pc)) {}
    ~ScopedPc() { install_pc(m_previous); }
    ScopedPc(const ScopedPc&) = delete;
    ScopedPc& operator=(const ScopedPc&) = delete;

private:
    Pc* m_previous;
};

}  // namespace hw
