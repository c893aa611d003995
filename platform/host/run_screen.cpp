// The run player's view of the screen, read as the program's own windows are
// read: through USER's and the dialog manager's public calls.
#include <array>

#include "platform/host/journal.h"
#include "platform/host/run_player.h"
#include "platform/win16.h"

namespace host {
namespace {

// The program's main window class.
constexpr char kMainWindowClass[] = "VistrumWndClass";
// Longer than any caption or result text (a result text has at most 17
// characters).
constexpr int16_t kTextBufferSize = 256;

class UserRunScreen final : public RunScreen {
public:
    bool main_window_active() override {
        const HWND main = main_window();
        return main != 0 && GetActiveWindow() == main;
    }

    std::string active_caption() override {
        const HWND active = GetActiveWindow();
        if (active == 0) return {};
        std::array<char, kTextBufferSize> text{};
        GetWindowText(active, text.data(), kTextBufferSize);
        return windows_1252_to_utf8(text.data());
    }

    std::optional<std::string> active_item_text(int id) override {
        const HWND active = GetActiveWindow();
        const auto item_id = static_cast<int16_t>(id);
        if (active == 0 || GetDlgItem(active, item_id) == 0) return std::nullopt;
        std::array<char, kTextBufferSize> text{};
        GetDlgItemText(active, item_id, text.data(), kTextBufferSize);
        return windows_1252_to_utf8(text.data());
    }

    bool main_client_size(int& width, int& height) override {
        const HWND main = main_window();
        if (main == 0) return false;
        RECT rect{};
        GetClientRect(main, &rect);
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        return true;
    }

private:
    static HWND main_window() { return FindWindow(kMainWindowClass, nullptr); }
};

}  // namespace

std::unique_ptr<RunScreen> make_user_run_screen() { return std::make_unique<UserRunScreen>(); }

}  // namespace host
