// Window classes: the registry RegisterClass fills and CreateWindow reads.
//
// Class names are matched without regard to case. The platform's own
// classes (desktop, popup menus, message boxes) are registered the same way
// but marked internal: the journal does not report their windows.
#pragma once

#include <string>
#include <vector>

#include "platform/api/user.h"

namespace user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int16_t class_extra_size = 0;
    int16_t window_extra_size = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;      // as registered
    int background_colour = -1; // a system colour the background stands for, or -1
    std::string menu_name;      // empty for none
    WORD menu_id = 0;           // nonzero when the menu is given by id
    std::vector<uint8_t> extra;
    int window_count = 0;       // live windows of the class
    bool internal = false;
    bool never_active = false;  // popup menus: shown without ever taking activation
};

WindowClass* find_class(LPCSTR name);

// Registers one of the platform's own classes (once; later calls return it),
// with a system colour for its background (-1: none).
WindowClass* register_internal_class(const char* name, WNDPROC proc, UINT style, int background_colour);

// The brush WM_ERASEBKGND fills with; 0 for none.
HBRUSH class_background_brush(const WindowClass& wc);

// Forgets every class the program registered (at program end).
void unregister_program_classes();

}  // namespace user
