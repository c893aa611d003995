// The program inside the test process.
#include "tests/support/program_fixture.h"

#include <cstdlib>
#include <string>

#include "app/globals.h"
#include "app/shell.h"
#include "platform/gdi/dc_seam.h"
#include "platform/kernel/config.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "res/vistrum_res.h"

namespace program_test {

// Sets up the platform before the shell: directories, resources and fonts, then the screen, then
// the window class and InitApplication. The helpers work on the global MainWindow and so need a
// completed SetUp. TearDown destroys that window, empties the message queue and deletes the
// folder, so the next test starts afresh.
void ProgramTest::SetUp() {
    char pattern[] = "/tmp/vistrum-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    std::filesystem::create_directories(m_dir / "windows");
    kernel::set_program_dir(m_dir.string());
    kernel::set_windows_dir((m_dir / "windows").string());
    ASSERT_TRUE(kernel::set_module_resources(VistrumResources()));
    std::string error;
    ASSERT_TRUE(gdi::init_fonts(error)) << error;

    m_screen.assign(static_cast<size_t>(m_screen_width) * m_screen_height, 0);
    gdi::set_screen_surface(m_screen.data(), m_screen_width, m_screen_height, m_screen_width);
    user::set_screen_size(static_cast<int16_t>(m_screen_width), static_cast<int16_t>(m_screen_height));
    // No input ever comes: the tests drive the program by calling it.
    user::set_input_waiter([] { return false; });

    // Static, because the class stays registered for the process while each test gets a new
    // fixture. The flag is set only after success.
    static bool registered = false;
    if (!registered) {
        ASSERT_TRUE(RegisterMainClass(kernel::program_instance()));
        registered = true;
    }
    ASSERT_TRUE(InitApplication(kernel::program_instance(), SW_SHOWNORMAL));
}

void ProgramTest::TearDown() {
    // A test may already have destroyed the window itself.
    if (IsWindow(MainWindow)) DestroyWindow(MainWindow);
    MainWindow = 0;
    // Drop the quit message the main window posted on its way out.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void ProgramTest::set_client_size(int16_t width, int16_t height) {
    RECT window;
    RECT client;
    GetWindowRect(MainWindow, &window);
    GetClientRect(MainWindow, &client);
    // A client rectangle starts at 0, 0, so right is its width. A window 640 wide with a client
    // width of 632 gives 8, and asking for 300 then sets 308.
    const int16_t extra_x = (window.right - window.left) - client.right;
    const int16_t extra_y = (window.bottom - window.top) - client.bottom;
    SetWindowPos(MainWindow, 0, 0, 0, width + extra_x, height + extra_y, SWP_NOZORDER);
    GetClientRect(MainWindow, &client);
    ASSERT_EQ(client.right, width);
    ASSERT_EQ(client.bottom, height);
}

uint32_t ProgramTest::client_pixel(int16_t x, int16_t y) {
    HDC hdc = GetDC(MainWindow);
    const COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(MainWindow, hdc);
    // COLORREF keeps red in the low byte, so the order is turned round: pure red 0x0000FF becomes
    // 0xFF0000.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

RECT ProgramTest::window_rect() {
    RECT rc;
    GetWindowRect(MainWindow, &rc);
    return rc;
}

}  // namespace program_test
