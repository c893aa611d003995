// The heap framebuffer.
#include "platform/display/frame_memory.h"

#include <algorithm>

#include "platform/display/framebuffer_stride.h"

namespace display::detail {
namespace {

constexpr size_t kCacheLine = 64;

}  // namespace

void fill_white(uint32_t* pixels, size_t count) { std::fill_n(pixels, count, kScreenWhite); }

bool FrameMemory::allocate(int width, int height) {
    const size_t count = static_cast<size_t>(framebuffer_stride(width)) * static_cast<size_t>(height);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t bytes = (count * sizeof(uint32_t) + kCacheLine - 1) / kCacheLine * kCacheLine;
    m_pixels.reset(static_cast<uint32_t*>(std::aligned_alloc(kCacheLine, bytes)));
    if (!m_pixels) return false;
    fill_white(m_pixels.get(), count);
    return true;
}

}  // namespace display::detail
