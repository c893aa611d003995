// The row copy: 16-byte vector loads and stores, four at a time, on x86-64
// (which always has SSE2); memcpy elsewhere.
#include "platform/user/pixel_rows.h"

#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace user {

// Copies n 32-bit pixels in blocks of sixteen, then hands any shorter remainder to memcpy; a row
// under sixteen pixels goes there whole.
void copy_pixel_row(uint32_t* to, const uint32_t* from, int n) {
    // A negative n would turn into a huge size_t in the plain memcpy branch.
    if (n <= 0) return;
#if defined(__x86_64__)
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        // Unaligned loads and stores, since a row may start at any pixel, not just on a 16-byte
        // boundary.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 12), d);
    }
    // For n = 37 the loop stops at i = 32, leaving 5 pixels, or 20 bytes.
    if (i < n) std::memcpy(to + i, from + i, static_cast<std::size_t>(n - i) * sizeof(uint32_t));
#else
    std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(uint32_t));
#endif
}

}  // namespace user
