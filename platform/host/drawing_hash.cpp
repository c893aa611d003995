/*
 * Packs each row of pixels into three bytes per pixel, feeds it to a streaming XXH3 state and
 * formats the digest as text. Width and height are not hashed themselves, so a 2 by 3 and a 3 by 2
 * area of one colour give the same value.
 */
#include "platform/host/drawing_hash.h"

#include <xxhash.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace host {

uint64_t hash_xrgb_pixels(const uint32_t* pixels, int width, int height, int stride) {
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    // 0 stands for a hash that could not be started.
    if (!state || XXH3_64bits_reset(state.get()) == XXH_ERROR) return 0;
    std::vector<unsigned char> row(static_cast<size_t>(width > 0 ? width : 0) * 3);
    for (int y = 0; y < height; ++y) {
        // The stride counts pixels, not bytes, and what lies beyond the width is skipped.
        const uint32_t* in = pixels + static_cast<ptrdiff_t>(y) * stride;
        unsigned char* out = row.data();
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(in[x] >> 16);
            *out++ = static_cast<unsigned char>(in[x] >> 8);
            *out++ = static_cast<unsigned char>(in[x]);
        }
        XXH3_64bits_update(state.get(), row.data(), row.size());
    }
    return XXH3_64bits_digest(state.get());
}

std::string hash_text(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace host
