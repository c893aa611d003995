// The PC hardware a Windows 3.0 program may touch directly: the interrupt
// flag, I/O ports and the BIOS data area (segment 0040h).
#pragma once

#include "platform/api/types.h"

void _disable(void);  // CLI: mask interrupts
void _enable(void);   // STI: unmask them; a pending timer tick is serviced now
void _outp(WORD wPort, BYTE bValue);
BYTE _inp(WORD wPort);
void IoDelay(void);   // the short delay (jmp $+2) after a port access
WORD BiosDataWord(WORD wOffset);  // the word at 0040:wOffset
