// The main window's procedure: the messages it keeps from the default
// processing and the ones it hands on.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/help.h"
#include "app/shell.h"
#include "tests/support/program_fixture.h"

namespace {

using MainWindowProc = program_test::ProgramTest;

constexpr LPARAM kAltDown = 0x20000000L;  // bit 29: the context code of a system key

TEST_F(MainWindowProc, SystemKeysWithoutAltStayInTheProcedure) {
    // Alt+F4 without the Alt bit is an F4 key: nothing closes.
    EXPECT_EQ(MAINWNDPROC(MainWindow, WM_SYSKEYDOWN, VK_F4, 0), 0);
    EXPECT_TRUE(IsWindow(MainWindow));
    // With the Alt bit it reaches the default processing, which closes.
    MAINWNDPROC(MainWindow, WM_SYSKEYDOWN, VK_F4, kAltDown);
    MSG msg;
    while (IsWindow(MainWindow) && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(MainWindow));
}

TEST_F(MainWindowProc, EscapeEndsHelpModeAndOtherKeysDoNothing) {
    HelpMode = TRUE;
    EXPECT_EQ(MAINWNDPROC(MainWindow, WM_KEYDOWN, 'A', 0), 0);
    EXPECT_TRUE(HelpMode);
    EXPECT_EQ(MAINWNDPROC(MainWindow, WM_SYSKEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_FALSE(HelpMode);
}

TEST_F(MainWindowProc, CommandsOutsideTheTableGoToTheDefaultProcessing) {
    EXPECT_FALSE(DoCommand(MainWindow, 1234));
    EXPECT_TRUE(DoCommand(MainWindow, 5052));
}

}  // namespace
