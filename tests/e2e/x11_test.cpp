// The x11 display end to end on a virtual X server: the window shows exactly
// the framebuffer, keys typed into it reach the program, and closing it ends
// the session. Skipped when Xvfb is not installed.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/display/png_file.h"
#include "tests/e2e/vistrum_run.h"
#include "tests/e2e/xvfb_test_base.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kLimitSeconds = 60;  // a safety net for each wait, not a measurement

size_t colour_count(const std::vector<uint32_t>& pixels) {
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}

class X11Run : public e2e::XvfbTest<kScreenWidth, kScreenHeight> {
protected:
    e2e::RunSetup x11_setup(std::string script = "") const {
        e2e::RunSetup setup;
        setup.options = {"--display=x11"};
        setup.script = std::move(script);
        setup.environment = {{"DISPLAY", s_server->display_name()}};
        return setup;
    }

};

// Once with the screen shared with the server (MIT-SHM), once sent with
// XPutImage.
class X11Transport : public X11Run, public ::testing::WithParamInterface<const char*> {};

TEST_P(X11Transport, TheWindowShowsTheScreenWithTheMenuOpen) {
    e2e::Sandbox box;
    e2e::RunSetup setup = x11_setup("key alt\nsnapshot menu.png\n");
    setup.environment.emplace_back("VISTRUM_X11_SHM", GetParam());
    e2e::Process p = box.start(setup);
    ASSERT_TRUE(p.wait_for_event("snapshot", kLimitSeconds));

    std::vector<uint32_t> snapshot;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(display::read_png_file((box.snapshot_dir / "menu.png").c_str(), snapshot, width, height, error))
        << error;
    ASSERT_EQ(width, kScreenWidth);
    ASSERT_EQ(height, kScreenHeight);
    EXPECT_GT(colour_count(snapshot), 2u);  // a desktop, a frame, a menu: not a blank screen

    // The presenter shows the framebuffer within a frame or so: wait until
    // the root window shows what the snapshot holds.
    ASSERT_NE(e2e::find_window(m_x, "Vistrum", kLimitSeconds), 0u);
    std::vector<uint32_t> root;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kLimitSeconds);
    do {
        root = e2e::grab_root(m_x, kScreenWidth, kScreenHeight);
        if (root == snapshot) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    ASSERT_EQ(root.size(), snapshot.size());
    size_t differing = 0;
    for (size_t i = 0; i < root.size(); ++i) differing += root[i] != snapshot[i];
    EXPECT_EQ(differing, 0u);

    p.send_signal(SIGTERM);
    const e2e::RunResult r = p.finish();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.first("end-session"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SharedOrNot, X11Transport, ::testing::Values("1", "0"));

TEST_F(X11Run, KeysTypedIntoTheWindowReachTheProgram) {
    e2e::Sandbox box;
    e2e::Process p = box.start(x11_setup());
    const Window window = e2e::find_window(m_x, "Vistrum", kLimitSeconds);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(p.wait_for_event("", kLimitSeconds));
    // Alt+F4 closes the main window: the program ends by itself.
    e2e::type_chord(m_x, window, XK_Alt_L, XK_F4);
    const e2e::RunResult r = p.finish();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.first("end-session"), nullptr);
    ASSERT_NE(r.last("exit"), nullptr);
    EXPECT_EQ(r.last("exit")->integer("code"), 0);
}

TEST_F(X11Run, ClosingTheWindowEndsTheSession) {
    e2e::Sandbox box;
    e2e::Process p = box.start(x11_setup());
    const Window window = e2e::find_window(m_x, "Vistrum", kLimitSeconds);
    ASSERT_NE(window, 0u);
    e2e::send_close_request(m_x, window);
    const e2e::RunResult r = p.finish();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.first("end-session"), nullptr);
    ASSERT_NE(r.last("exit"), nullptr);
    EXPECT_EQ(r.last("exit")->integer("code"), 0);
}

TEST_F(X11Run, TheReportRunsOnTheWindowWhenX11IsAsked) {
    e2e::Sandbox box;
    e2e::RunSetup setup = x11_setup();
    setup.options.push_back("--run=Linien");
    const e2e::RunResult r = box.run(setup);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("# vistrum ", 0), 0u) << r.out;  // the line about the machine
    EXPECT_NE(r.out.find(" x11, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nbenchmark "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nLinien "), std::string::npos) << r.out;
    EXPECT_EQ(r.first("end-session"), nullptr);  // the run closed the program itself
}

}  // namespace
