// The fuzz targets' platform and the open-object check.
#include "fuzz/fuzz_platform.h"

#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/globals.h"
#include "platform/gdi/dc_seam.h"
#include "platform/kernel/config.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "res/vistrum_res.h"

namespace fuzz {
namespace {

// The screen is larger than the window, so the 640 x 480 client area still fits on it once the
// frame is added.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int16_t kClientWidth = 640;
constexpr int16_t kClientHeight = 480;

// An empty path also means that the platform is not set up yet; ensure_platform tests it.
std::filesystem::path g_root;        // the temporary folder, removed at exit
// One 32-bit value per pixel, row after row. The GDI side is given a raw pointer to this storage,
// so the vector must not be resized after setup.
std::vector<uint32_t> g_screen;      // the screen's pixels
HWND g_window = 0;

// The error_code overload reports failure without throwing, because an exception leaving an exit
// handler would terminate the process.
void remove_root() {
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
}

// Counts raw directory entries, so the result is higher than the true number by a constant. That
// cancels out because AliveCheck only compares two counts. Returns -1 when the directory cannot be
// opened.
int open_descriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    int count = 0;
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
    return count;  // the same "." and ".." and the directory's own descriptor every time
}

LRESULT DrawingWindowProc(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// g_root is set before the remaining steps, so a second call returns at once. A half-finished
// setup is never reused, since each failure checked here aborts the process.
void ensure_platform() {
    if (!g_root.empty()) return;
    char pattern[] = "/tmp/vistrum-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array, and g_root
    // must be taken from it afterwards.
    if (mkdtemp(pattern) == nullptr) fail("platform", "cannot make a temporary folder");
    g_root = pattern;
    // Runs on a normal exit only: std::abort skips exit handlers, so a run that ends in fail()
    // keeps its folder.
    std::atexit(remove_root);
    std::filesystem::create_directories(g_root / "c");
    std::filesystem::create_directories(g_root / "windows");
    kernel::set_program_dir((g_root / "c").string());
    kernel::set_windows_dir((g_root / "windows").string());
    if (!kernel::set_module_resources(VistrumResources())) fail("platform", "the resources are damaged");
    AppInstance = kernel::program_instance();
    std::string error;
    if (!gdi::init_fonts(error)) fail("platform", error);
    g_screen.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
    gdi::set_screen_surface(g_screen.data(), kScreenWidth, kScreenHeight, kScreenWidth);
    user::set_screen_size(kScreenWidth, kScreenHeight);
    user::set_input_waiter([] { return false; });  // no input ever comes
}

// Call this before making an AliveCheck. The window lives on between inputs, so creating it inside
// the check would count as something left open.
HWND drawing_window() {
    ensure_platform();
    if (g_window != 0) return g_window;
    WNDCLASS wc{};
    wc.lpfnWndProc = DrawingWindowProc;
    wc.hInstance = kernel::program_instance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "FuzzDrawing";
    if (!RegisterClass(&wc)) fail("platform", "cannot register the drawing window's class");
    g_window = CreateWindow("FuzzDrawing", "Fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kClientWidth,
                            kClientHeight, 0, 0, kernel::program_instance(), nullptr);
    if (g_window == 0) fail("platform", "cannot create the drawing window");
    RECT window, client;
    GetWindowRect(g_window, &window);
    GetClientRect(g_window, &client);
    // Adds the frame's thickness, measured as outer size minus client size, to the wanted client
    // size. If a 640 wide window had a 632 wide client area, the new width would be 640 + 640 -
    // 632 = 648.
    SetWindowPos(g_window, 0, 0, 0, kClientWidth + (window.right - window.left) - client.right,
                 kClientHeight + (window.bottom - window.top) - client.bottom, SWP_NOZORDER);
    GetClientRect(g_window, &client);
    if (client.right != kClientWidth || client.bottom != kClientHeight) {
        fail("platform", "the drawing window's client area is not 640 x 480");
    }
    // Paint it once, so that no pending WM_PAINT is left to a later input.
    UpdateWindow(g_window);
    return g_window;
}

std::string program_file(const std::string& name) {
    ensure_platform();
    return (g_root / "c" / name).string();
}

std::string windows_file(const std::string& name) {
    ensure_platform();
    return (g_root / "windows" / name).string();
}

// Truncating matters because inputs reuse the same path: a shorter input must not keep the tail of
// a longer one.
void write_file(const std::string& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the test below also catches errors that only show up then.
    out.close();
    if (!out) fail("platform", "cannot write " + path);
}

AliveCounts AliveCounts::now() { return {host::count_alive(), open_descriptors()}; }

// Only the pointer is kept, so the name must outlive the check; the targets pass string literals.
AliveCheck::AliveCheck(const char* target) : m_target(target), m_before(AliveCounts::now()) {}

// Runs when the target's scope ends, so handles must be released before that point. A count that
// fell is reported just like one that rose.
AliveCheck::~AliveCheck() {
    const AliveCounts after = AliveCounts::now();
    if (after == m_before) return;
    const struct {
        const char* name;
        long long before, after;
    } kinds[] = {
        {"windows", m_before.platform.windows, after.platform.windows},
        {"dcs", m_before.platform.dcs, after.platform.dcs},
        {"gdi", m_before.platform.gdi, after.platform.gdi},
        {"local", m_before.platform.local, after.platform.local},
        {"global", m_before.platform.global, after.platform.global},
        {"files", m_before.platform.files, after.platform.files},
        {"descriptors", m_before.descriptors, after.descriptors},
    };
    // One DC too many gives, for example, "left open: dcs 1 -> 2"; unchanged kinds are omitted.
    std::string what = "left open:";
    for (const auto& k : kinds) {
        if (k.before != k.after) {
            what.append(" ").append(k.name).append(" ").append(std::to_string(k.before));
            what.append(" -> ").append(std::to_string(k.after));
        }
    }
    fail(m_target, what);
}

void fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
