// The end of a session and of the program, and the live counts.
#include "platform/user/activation.h"
#include "platform/user/cursors.h"
#include "platform/user/dc_registry.h"
#include "platform/user/destroy.h"
#include "platform/user/input.h"
#include "platform/user/keyboard.h"
#include "platform/user/menu.h"
#include "platform/user/placement.h"
#include "platform/user/queue.h"
#include "platform/user/sys_colors.h"
#include "platform/user/user_platform.h"
#include "platform/user/window_class.h"

namespace user {

// Tells the program's windows that the session ends, and tears down the program's user interface
// state when the program itself ends. The teardown goes from users to what they use: windows
// first, then menus, accelerator tables, images and DCs, and window classes after the windows made
// from them. The queue, keyboard, activation, placement and colour state is reset last.
void release_accelerator_tables();

void end_session() {
    // A copy, because a WM_ENDSESSION handler can destroy windows and so change the list; each
    // handle is looked up again for the same reason.
    const std::vector<HWND> top_levels = desktop().children;
    for (HWND hwnd : top_levels) {
        Window* window = find_window(hwnd);
        if (window != nullptr && window->window_class != nullptr && !window->window_class->internal) {
            SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
        }
    }
}

void end_program() {
    destroy_all_windows();
    destroy_all_menus();
    release_accelerator_tables();
    release_program_images();
    close_all_window_dcs();
    unregister_program_classes();
    clear_queue();
    reset_keyboard();
    reset_activation();
    reset_placement();
    reset_system_colors();
}

}  // namespace user
