// The dialog box benchmark's test dialog "DialogBenchBox", from the program's
// compiled resources, under both display drivers. USER and the dialog manager
// run on the x11 display; DialogBox opens the dialog over an owner window
// and, at the modal loop's first idle moment (where the benchmark ends it),
// the owner reads the whole screen: the dialog with all its 77 controls
// painted. The software driver's screen and the X11 driver's must be the
// same pixels, before the dialog, while it is up and once it has gone.
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/png_file.h"
#include "platform/gdi/dc_seam.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "platform/x11drv/x11drv.h"
#include "res/vistrum_res.h"
#include "tests/x11drv/driver_pair.h"

namespace x11drv_test {
namespace {

using gdi_test::Image;

// The dialog is 624 pixels wide inside its frame.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr const char* kBox = "DialogBenchBox";
constexpr std::size_t kControls = 77;

// A control as it stood on the screen, for the list of differing pixels.
struct ShownControl {
    int row;  // the template's row, 1-based
    std::string class_name;
    RECT rect;
};

// What one driver showed of the test dialog.
struct Showing {
    Image before;  // the owner alone
    Image open;    // the dialog at its first idle moment
    Image closed;  // after DialogBox returned
    RECT dialog{};
    std::vector<ShownControl> controls;
    int idle_moments = 0;
    bool x11_drew = false;  // the X11 driver was GDI's driver while the dialog was up
};

Showing* g_showing = nullptr;

Image read_screen() {
    Image image(kScreenWidth, kScreenHeight, 0);
    EXPECT_TRUE(gdi::read_screen_pixels({0, 0, kScreenWidth, kScreenHeight}, image.pixels.data(), kScreenWidth));
    return image;
}

// The owner does what the program's main window does at WM_ENTERIDLE from
// the test dialog, but first reads the screen and notes the controls.
LRESULT owner_proc(HWND hwnd, WORD message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_ENTERIDLE || g_showing == nullptr || wparam != MSGF_DIALOGBOX) {
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
    const HWND dialog = static_cast<HWND>(lparam);
    if (g_showing->idle_moments++ == 0) {
        g_showing->open = read_screen();
        g_showing->x11_drew = x11drv::is_open();
        GetWindowRect(dialog, &g_showing->dialog);
        int row = 1;
        for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT), ++row) {
            ShownControl control{row, {}, {}};
            char name[32] = {};
            GetClassName(c, name, static_cast<int16_t>(sizeof(name)));
            control.class_name = name;
            GetWindowRect(c, &control.rect);
            g_showing->controls.push_back(control);
        }
    }
    EndDialog(dialog, 1);
    return 0;
}

// The test dialog's procedure as the benchmark's: it fills no control and
// draws none of the owner-drawn buttons.
BOOL bench_box_proc(HWND, WORD message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Runs the messages there are, as the program's loop does before it waits:
// the desktop and the owner are painted.
void settle() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

class BenchBoxPair : public e2e::XvfbTest<kScreenWidth, kScreenHeight> {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(open_x11_display(s_server->display_name(), kScreenWidth, kScreenHeight));
        ASSERT_TRUE(kernel::set_module_resources(VistrumResources()));
    }
    void TearDown() override {
        close_screens();
        XvfbTest::TearDown();
    }

    // Opens the test dialog once over a fresh owner on the driver's screen.
    Showing show_bench_box(bool x11) {
        Showing showing;
        std::vector<uint32_t> memory(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0);
        EXPECT_TRUE(use_driver(x11, memory.data(), kScreenWidth, kScreenHeight));
        EXPECT_TRUE(user::set_screen_size(kScreenWidth, kScreenHeight));
        // Nothing is typed: a loop that would wait for input is ended.
        user::set_input_waiter([]() { return false; });
        const std::size_t objects = gdi::live_object_count();

        WNDCLASS wc = {};
        wc.lpfnWndProc = owner_proc;
        wc.hInstance = kernel::program_instance();
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchBoxOwner";
        EXPECT_TRUE(RegisterClass(&wc));
        const HWND owner = CreateWindow("BenchBoxOwner", "Vistrum", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 10, 720,
                                        540, 0, 0, kernel::program_instance(), nullptr);
        EXPECT_NE(owner, 0);
        settle();
        showing.before = read_screen();

        g_showing = &showing;
        const int16_t result =
            DialogBox(kernel::program_instance(), kBox, owner, reinterpret_cast<FARPROC>(bench_box_proc));
        g_showing = nullptr;
        EXPECT_EQ(result, 1) << "the dialog was not ended at its idle moment";
        settle();
        showing.closed = read_screen();

        user::set_input_waiter(nullptr);
        user::end_program();
        EXPECT_EQ(user::live_window_count(), 0u);
        EXPECT_EQ(gdi::live_object_count(), objects) << "the dialog left GDI objects alive";
        drop_driver(x11);
        return showing;
    }
};

// Where a screen point lies while the dialog is up: in the smallest control
// holding it (a group box holds others), named by its template row and
// class, on the dialog's own frame, caption or background, or outside it.
std::string place_of(const Showing& showing, int x, int y) {
    const auto inside = [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    const auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
    const ShownControl* found = nullptr;
    for (const ShownControl& c : showing.controls) {
        if (inside(c.rect) && (found == nullptr || area(c.rect) < area(found->rect))) found = &c;
    }
    if (found != nullptr) return "row " + std::to_string(found->row) + " " + found->class_name;
    return inside(showing.dialog) ? "dialog" : "outside";
}

std::string write_png(const Image& image, const std::string& path) {
    std::string error;
    if (!display::write_png_file(path.c_str(), image.pixels.data(), image.width, image.height, image.width, error)) {
        return "(" + error + ")";
    }
    return path;
}

// A screen and what it is, for the names of the files written.
struct Labelled {
    const char* label;
    const Image& image;
};

// Equal screens; when not, both are written as PNG files beside a list of
// the differing pixels (x, y, the two colours, where the point lies while
// the dialog is up), and the message says how many and where.
::testing::AssertionResult same_screens(const Labelled& a, const Labelled& b, const Showing& showing,
                                        const std::string& name) {
    std::vector<std::pair<int, int>> differing;
    RECT bounds{kScreenWidth, kScreenHeight, 0, 0};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (a.image.at(x, y) == b.image.at(x, y)) continue;
            differing.emplace_back(x, y);
            bounds.left = static_cast<int16_t>(std::min<int>(bounds.left, x));
            bounds.top = static_cast<int16_t>(std::min<int>(bounds.top, y));
            bounds.right = static_cast<int16_t>(std::max<int>(bounds.right, x + 1));
            bounds.bottom = static_cast<int16_t>(std::max<int>(bounds.bottom, y + 1));
        }
    }
    if (differing.empty()) return ::testing::AssertionSuccess();
    const std::string base = ::testing::TempDir() + "bench_box_" + name;
    std::ofstream list(base + ".differences.txt");
    list << "x y " << a.label << ' ' << b.label << " where\n";
    for (const auto& [x, y] : differing) {
        list << std::dec << x << ' ' << y << std::hex << std::setfill('0') << ' ' << std::setw(6) << a.image.at(x, y)
             << ' ' << std::setw(6) << b.image.at(x, y) << ' ' << place_of(showing, x, y) << '\n';
    }
    return ::testing::AssertionFailure()
           << name << ": " << differing.size() << " pixels differ, within " << bounds.left << "," << bounds.top
           << "-" << bounds.right << "," << bounds.bottom << ", the first at " << differing[0].first << ","
           << differing[0].second << " (" << place_of(showing, differing[0].first, differing[0].second) << "); "
           << a.label << ": " << write_png(a.image, base + "." + a.label + ".png") << ", " << b.label << ": "
           << write_png(b.image, base + "." + b.label + ".png") << ", the pixels: " << base << ".differences.txt";
}

int differing_inside(const Image& a, const Image& b, const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) n += a.at(x, y) != b.at(x, y);
    }
    return n;
}

TEST_F(BenchBoxPair, TheTestDialogLooksTheSameUnderBothDrivers) {
    const Showing soft = show_bench_box(false);
    const Showing x11 = show_bench_box(true);

    // Both showed the whole dialog, with every control, at one place: it
    // lies on the screen, and it changed it (against a blank picture drawn
    // alike the comparison below would show nothing).
    for (const Showing* s : {&soft, &x11}) {
        EXPECT_EQ(s->idle_moments, 1);
        ASSERT_EQ(s->controls.size(), kControls);
        EXPECT_TRUE(s->dialog.left >= 0 && s->dialog.top >= 0 && s->dialog.right <= kScreenWidth &&
                    s->dialog.bottom <= kScreenHeight)
            << s->dialog.left << "," << s->dialog.top << "-" << s->dialog.right << "," << s->dialog.bottom;
        EXPECT_GT(differing_inside(s->before, s->open, s->dialog), 0);
    }
    EXPECT_FALSE(soft.x11_drew);
    EXPECT_TRUE(x11.x11_drew);
    EXPECT_EQ(x11.dialog.left, soft.dialog.left);
    EXPECT_EQ(x11.dialog.top, soft.dialog.top);
    EXPECT_EQ(x11.dialog.right, soft.dialog.right);
    EXPECT_EQ(x11.dialog.bottom, soft.dialog.bottom);
    EXPECT_TRUE(same_screens({"soft", soft.before}, {"x11", x11.before}, soft, "before"));
    EXPECT_TRUE(same_screens({"soft", soft.open}, {"x11", x11.open}, soft, "open"));
    EXPECT_TRUE(same_screens({"soft", soft.closed}, {"x11", x11.closed}, soft, "closed"));
    // The dialog gone, its saved pixels put back through the X11 driver:
    // the owner shows again as it was.
    EXPECT_TRUE(same_screens({"before", x11.before}, {"closed", x11.closed}, x11, "x11"));
}

}  // namespace
}  // namespace x11drv_test
