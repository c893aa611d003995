// The headless backend: the framebuffer lives in memory only and no input
// ever arrives, so waiting for input just lets the time pass.
#include <chrono>
#include <thread>

#include "platform/display/backend.h"

namespace display::detail {
namespace {

class HeadlessBackend final : public Backend {
public:
    void poll_input(std::vector<user::InputEvent>&, int timeout_ms, bool&) override {
        if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
    void set_cursor(const CursorImage&) override {}
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace display::detail
