// A test base for suites that need a virtual X server: one Xvfb of the given
// size for the whole suite, an Xlib connection to it for each test, and the
// test skipped when Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/xvfb.h"

namespace e2e {

template <int Width, int Height>
class XvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!find_on_path("Xvfb")) return;
        s_server = new XvfbServer;
        if (!s_server->start(Width, Height, s_error)) s_server->stop();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        if (s_server == nullptr) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(s_server->display_name().empty()) << s_error;
        m_x = XOpenDisplay(s_server->display_name().c_str());
        ASSERT_NE(m_x, nullptr);
    }
    void TearDown() override {
        if (m_x != nullptr) XCloseDisplay(m_x);
        m_x = nullptr;
    }

    static inline XvfbServer* s_server = nullptr;
    static inline std::string s_error;
    Display* m_x = nullptr;
};

}  // namespace e2e
