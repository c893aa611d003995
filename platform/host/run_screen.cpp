// The run player's view of the screen, read as the program's own windows are
// read: through USER's and the dialog manager's public calls; the pixels
// through GDI's display driver, the clock readings from the PC's log.
#include <algorithm>
#include <array>

#include "platform/display/display.h"
#include "platform/display/png_file.h"
#include "platform/gdi/dc_seam.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/host/concat.h"
#include "platform/host/drawing_hash.h"
#include "platform/host/journal.h"
#include "platform/hw/timer_readings.h"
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

    std::optional<uint64_t> main_client_drawing(const std::string& png_path, std::string& error) override {
        const HWND main = main_window();
        if (main == 0) return std::nullopt;
        RECT client{};
        GetClientRect(main, &client);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        // The part of the client area on the screen (all of it at a preset
        // size that fits).
        const int left = std::max(0, static_cast<int>(origin.x));
        const int top = std::max(0, static_cast<int>(origin.y));
        const int right = std::min(display::width(), origin.x + static_cast<int>(client.right));
        const int bottom = std::min(display::height(), origin.y + static_cast<int>(client.bottom));
        const int width = std::max(0, right - left);
        const int height = std::max(0, bottom - top);
        // The pixels as the display driver has them (read back from the X
        // server under the x11 driver).
        m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (width > 0 && height > 0 && !gdi::read_screen_pixels({left, top, right, bottom}, m_pixels.data(), width)) {
            return std::nullopt;
        }
        if (!png_path.empty()) {
            std::string why;
            if (!display::write_png_file(png_path.c_str(), m_pixels.data(), width, height, width, why)) {
                error = concat({"cannot write the picture ", png_path, ": ", why});
            }
        }
        return hash_xrgb_pixels(m_pixels.data(), width, height, width);
    }

    uint64_t timer_readings_taken() override { return hw::timer_readings_taken(); }
    std::optional<int64_t> timer_reading_ns(uint64_t index) override { return hw::timer_reading_ns(index); }

private:
    static HWND main_window() { return FindWindow(kMainWindowClass, nullptr); }

    gdi::PixelBuffer m_pixels;  // the client area last read
};

}  // namespace

std::unique_ptr<RunScreen> make_user_run_screen() { return std::make_unique<UserRunScreen>(); }

}  // namespace host
