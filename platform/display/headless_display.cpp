// The headless backend: the framebuffer lives in memory only and no input
// ever arrives, so waiting for input just lets the time pass.
#include <chrono>
#include <thread>

#include "platform/display/backend.h"
#include "platform/display/frame_memory.h"

namespace display::detail {
namespace {

class HeadlessBackend final : public Backend {
public:
    bool start(int width, int height, std::string& error) {
        if (m_frame.allocate(width, height)) return true;
        error = "not enough memory for the screen";
        return false;
    }
    uint32_t* pixels() override { return m_frame.pixels(); }
    void poll_input(std::vector<user::InputEvent>&, int timeout_ms, bool&) override {
        if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
    void set_cursor(const CursorImage&) override {}

private:
    FrameMemory m_frame;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(int width, int height, std::string& error) {
    auto backend = std::make_unique<HeadlessBackend>();
    if (!backend->start(width, height, error)) return nullptr;
    return backend;
}

}  // namespace display::detail
