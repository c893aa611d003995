// The debug message window inside the test process: its size limit and the
// end of the program when it is closed.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "debugwin/stdio.h"
#include "tests/support/program_fixture.h"

namespace {

class DebugWindowUnit : public program_test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        DebugMode = TRUE;
        // Google Test builds a new fixture object for each test, but a window class can be
        // registered only once, so the flag is static. It is set after the assertion: a failed
        // registration leaves it false and the next test tries again.
        static bool registered = false;
        if (!registered) {
            ASSERT_TRUE(StdioRegisterClass(AppInstance));
            registered = true;
        }
        m_window = StdioCreateWindow("Vistrum Messages", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, TRUE);
        ASSERT_NE(m_window, 0);
    }
    void TearDown() override {
        // After ClosingItEndsTheProgramsLoop StdioWindow is already 0, and there is nothing left
        // to destroy.
        if (StdioWindow) DestroyWindow(StdioWindow);
        StdioWindow = 0;
        DebugMode = FALSE;
        ProgramTest::TearDown();
    }
    HWND m_window = 0;
};

TEST_F(DebugWindowUnit, ASecondCreateGivesTheSameWindow) {
    EXPECT_EQ(StdioCreateWindow("Other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, FALSE), m_window);
}

TEST_F(DebugWindowUnit, MaximisedItTakesExactlyEightyColumnsAndTwentyFiveLines) {
    HDC hdc = GetDC(m_window);
    SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    ReleaseDC(m_window, hdc);
    // Two frame widths and 80 columns: with a 4-pixel frame and 8-pixel characters, 2 * (4 + 40 *
    // 8) = 648.
    const int width = 2 * (GetSystemMetrics(SM_CXFRAME) + 40 * tm.tmMaxCharWidth);
    const int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) +
                       25 * (tm.tmHeight + tm.tmExternalLeading) - 1;
    ShowWindow(m_window, SW_SHOWMAXIMIZED);
    RECT rc;
    GetWindowRect(m_window, &rc);
    EXPECT_EQ(rc.right - rc.left, width);
    EXPECT_EQ(rc.bottom - rc.top, height);
}

TEST_F(DebugWindowUnit, ClosingItEndsTheProgramsLoop) {
    SendMessage(m_window, WM_CLOSE, 0, 0);
    EXPECT_EQ(StdioWindow, 0);
    EXPECT_FALSE(IsWindow(m_window));
    MSG msg;
    bool quit = false;
    // PeekMessage does not wait, so the loop ends even when no WM_QUIT was posted; it also hands
    // out WM_QUIT like any other message, where GetMessage would return 0.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) quit = true;
    EXPECT_TRUE(quit);
}

}  // namespace
