// The framebuffer's memory on the heap: what the headless screen draws into,
// and the x11 window's when the server cannot share memory with us.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace display::detail {

// The colour of a new screen.
constexpr uint32_t kScreenWhite = 0x00FFFFFF;

void fill_white(uint32_t* pixels, size_t count);

class FrameMemory {
public:
    // height white rows of framebuffer_stride(width) pixels, starting on a
    // cache line. False when the memory cannot be had.
    bool allocate(int width, int height);
    uint32_t* pixels() const { return m_pixels.get(); }

private:
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], Free> m_pixels;
};

}  // namespace display::detail
