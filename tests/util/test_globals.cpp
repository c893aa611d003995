// The shell's globals that the utility routines read; a test that needs the
// instance sets it from the kernel.
#include "app/globals.h"

HINSTANCE AppInstance;
