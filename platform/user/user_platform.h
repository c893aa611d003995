// USER's side for the rest of the platform: the host and the tests.
//
// - set_cursor_sink: the host hands USER the display's cursor call (for
//   x11, display::set_cursor); USER calls it whenever the cursor changes.
// - live counts for the journal's exit report.
// - end_program: at the end of the program (after WinMain returned, or
//   between tests) every window still there is destroyed (with WM_DESTROY
//   and WM_NCDESTROY, as Windows does for a task that ends), and every menu,
//   accelerator table, program cursor and icon and class is freed; the queue,
//   key state, activation and placement start afresh.
// - mark_separate_task: a top-level window the platform shows for another
//   program (the WinHelp window). Its keys never pass through the program's
//   accelerators, as they would come through that program's own queue.
// The input seam (inject_input, set_input_waiter, end_session) is input.h;
// the modal loop for the dialog manager is modal_loop.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/api/types.h"

namespace user {

using CursorSink = void (*)(const uint32_t* xrgb, const uint8_t* shown_mask, const uint8_t* invert_mask, int width,
                            int height, int hot_x, int hot_y);
void set_cursor_sink(CursorSink sink);

std::size_t live_window_count();
std::size_t live_menu_count();
std::size_t live_accelerator_count();

void end_program();

void mark_separate_task(HWND hwnd);

}  // namespace user
