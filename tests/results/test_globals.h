// The WinHelp calls the result dialogs made, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/win16.h"

struct HelpCall {
    HWND window;
    std::string file;
    UINT command;
    DWORD data;
};

std::vector<HelpCall>& help_calls();
