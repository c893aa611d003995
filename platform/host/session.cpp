// The waiter and the ways a run ends.
//
// The waiter runs on the program's thread inside USER's wait. Each call
// delivers one thing and returns: what the X11 window read, else the next
// action. With nothing left to deliver it waits: an x11 run for as long
// as the window is open, a headless run for kIdleLimitMs (then the program is
// ended). Signals only set a flag, which the waiter looks at.
#include "platform/host/session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/api/user.h"
#include "platform/dialog/dialog_observer.h"
#include "platform/display/png_file.h"
#include "platform/gdi/dc_seam.h"
#include "platform/host/alive_counts.h"
#include "platform/host/journal.h"
#include "platform/host/script_player.h"
#include "platform/hw/emulated_pc.h"
#include "platform/user/input.h"
#include "platform/user/user_platform.h"
#include "platform/x11drv/x11drv.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the signal flag.
constexpr int kWaitSliceMs = 100;

volatile std::sig_atomic_t g_signalled = 0;

void on_signal(int) { g_signalled = 1; }

void install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // A second signal, while the program is too busy to wait for input,
    // ends the process the default way.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The whole screen as the display driver has it, as a PNG file.
bool write_screen_png(const std::string& path, std::string& error) {
    const gdi::Rect screen{0, 0, display::width(), display::height()};
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()));
    if (!gdi::read_screen_pixels(screen, pixels.data(), screen.width())) {
        error = "the display is not open";
        return false;
    }
    return display::write_png_file(path.c_str(), pixels.data(), screen.width(), screen.height(), screen.width(),
                                   error);
}

class Session final : public ActionSink {
public:
    explicit Session(SessionConfig config) : m_config(std::move(config)) {}

    int conclude(int code) const { return m_config.conclude ? m_config.conclude(code) : code; }
    void dialog_opening(const std::string& caption) {
        if (m_config.actions) m_config.actions->dialog_opening(caption);
    }

    bool wait_for_input();

    void inject(const user::InputEvent& event) override { user::inject_input(event); }
    bool snapshot(const std::string& file, std::string& error) override;
    void sleep(int ms) override;
    void end_session() override { end_session_and_exit(); }

private:
    [[noreturn]] void end_session_and_exit(int code = 0);
    bool deliver_display_input(int timeout_ms);

    SessionConfig m_config;
    bool m_ending = false;
    int m_ending_code = 0;
    std::vector<user::InputEvent> m_events;
};

bool Session::deliver_display_input(int timeout_ms) {
    m_events.clear();
    bool closed = false;
    display::poll_input(m_events, timeout_ms, closed);
    if (closed) end_session_and_exit();
    for (const user::InputEvent& event : m_events) user::inject_input(event);
    return !m_events.empty();
}

bool Session::wait_for_input() {
    // The program waits for input while it handles the session's end (a
    // message box in WM_ENDSESSION, ...): the session is over, so is it.
    if (m_ending) end_program(m_ending_code);
    std::optional<Clock::time_point> idle_deadline;
    for (;;) {
        if (g_signalled) end_session_and_exit();
        // A journal that cannot be written ends the session as a signal
        // does, but as a failure.
        if (journal_failed()) end_session_and_exit(kJournalFailedExitCode);
        if (deliver_display_input(0)) return true;
        if (m_config.actions && m_config.actions->play_next(*this)) return true;
        if (m_config.display == display::Kind::X11) {
            if (deliver_display_input(kWaitSliceMs)) return true;
            continue;
        }
        // Headless, nothing left to play: no input will ever come.
        const Clock::time_point now = Clock::now();
        if (!idle_deadline) idle_deadline = now + std::chrono::milliseconds(kIdleLimitMs);
        if (now >= *idle_deadline) {
            JournalEvent("timeout").emit();
            std::fprintf(stderr, "vistrum: the program did not end within %d s of its last input\n",
                         kIdleLimitMs / 1000);
            end_program(kTimeoutExitCode);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*idle_deadline - now);
        deliver_display_input(static_cast<int>(std::min<long long>(kWaitSliceMs, left.count())));
    }
}

bool Session::snapshot(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    fs::path path(file);
    if (path.is_relative()) path = fs::path(m_config.snapshot_dir) / path;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!write_screen_png(path.string(), error)) return false;
    JournalEvent("snapshot").utf8("file", path.string()).emit();
    return true;
}

void Session::sleep(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (!g_signalled && Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(kWaitSliceMs, left.count())));
    }
}

void Session::end_session_and_exit(int code) {
    m_ending = true;
    m_ending_code = code;
    JournalEvent("end-session").emit();
    user::end_session();
    end_program(code);
}

std::unique_ptr<Session> g_session;

void on_dialog_opening(HWND dialog) {
    if (!g_session) return;
    char caption[256] = {};
    GetWindowText(dialog, caption, static_cast<int16_t>(sizeof caption));
    g_session->dialog_opening(windows_1252_to_utf8(caption));
}

}  // namespace

void start_session(SessionConfig config) {
    g_session = std::make_unique<Session>(std::move(config));
    user::set_input_waiter([] { return g_session->wait_for_input(); });
    dialog::set_open_observer(on_dialog_opening);
    install_signal_handlers();
}

namespace {

void report_exit_and_close(int code, const std::string& alive) {
    JournalEvent("exit").field("code", code).utf8("driver", gdi::display_driver_name()).raw("alive", alive).emit();
    journal_close();
    // The driver's pixmaps and the framebuffer go with the display.
    hw::set_latch_hook(nullptr);
    x11drv::close();
    gdi::set_screen_surface(nullptr, 0, 0, 0);
    display::close();
}

}  // namespace

int finish_program(int code) {
    // What the program left is counted first; then USER ends what is left,
    // as Windows does for a task whose WinMain returned (WM_DESTROY included).
    // Windows are counted after that: the system destroys a task's windows
    // at its end (the journal shows each go), so a window the program left
    // to it (the debug window under /DEBUG) is not left alive. DCs, GDI
    // objects, memory and files stay as the program left them.
    AliveCounts alive = count_alive();
    user::end_program();
    alive.windows = static_cast<long long>(user::live_window_count());
    report_exit_and_close(code, alive_counts_json(alive));
    const int session_code = journal_failed() ? kJournalFailedExitCode : code;
    return g_session ? g_session->conclude(session_code) : session_code;
}

void end_program(int code) {
    // Ended inside its own wait: the program's frames are still on the stack,
    // so nothing more of it runs (as when Windows ends a task at logout).
    report_exit_and_close(code, alive_counts_json(count_alive()));
    const int session_code = journal_failed() ? kJournalFailedExitCode : code;
    const int process_code = g_session ? g_session->conclude(session_code) : session_code;
    std::fflush(nullptr);
    std::exit(process_code);
}

}  // namespace host
