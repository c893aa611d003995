// The installed PC and the API calls that forward to it.
#include "platform/hw/pc.h"

#include "platform/api/hw.h"
#include "platform/hw/emulated_pc.h"

namespace hw {

namespace {

Pc* g_installed = nullptr;

}  // namespace

Pc& emulated_pc() {
    // Made at first use, so the time of day is taken when the program starts
    // asking for it.
    static EmulatedPc pc;
    return pc;
}

Pc& installed_pc() {
    if (g_installed == nullptr) {
        g_installed = &emulated_pc();
    }
    return *g_installed;
}

Pc* install_pc(Pc* pc) {
    Pc* previous = &installed_pc();
    g_installed = pc != nullptr ? pc : &emulated_pc();
    return previous;
}

}  // namespace hw

void _disable(void) { hw::installed_pc().set_interrupt_flag(false); }

void _enable(void) { hw::installed_pc().set_interrupt_flag(true); }

void _outp(WORD wPort, BYTE bValue) { hw::installed_pc().write_port(wPort, bValue); }

BYTE _inp(WORD wPort) { return hw::installed_pc().read_port(wPort); }

void IoDelay(void) { hw::installed_pc().io_delay(); }

WORD BiosDataWord(WORD wOffset) { return hw::installed_pc().read_bios_data_word(wOffset); }
