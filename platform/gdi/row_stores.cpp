// The portable and the SSE2 row stores, and the choice for this CPU.
#include "platform/gdi/row_stores.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define VISTRUM_X86 1
#endif

namespace gdi {
namespace {

// Bits run LSB first, so bit 10 is bit 2 of byte 1. Only that one byte is read, so the mask's
// spare bytes are not needed here.
inline bool mask_bit(const uint8_t* mask, int bit) { return (mask[bit >> 3] >> (bit & 7)) & 1; }

void portable_fill(uint32_t* p, int n, uint32_t colour) {
    for (int i = 0; i < n; ++i) p[i] = colour;
}

void portable_expand(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    for (int i = 0; i < n; ++i) p[i] = mask_bit(mask, bit0 + i) ? fg : bg;
}

void portable_expand_set(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg) {
    for (int i = 0; i < n; ++i) {
        if (mask_bit(mask, bit0 + i)) p[i] = fg;
    }
}

// The row length stays unnamed because each map entry reads exactly one source pixel, never a
// wider window.
void portable_gather(uint32_t* p, int n, const uint32_t* row, int, const int* map, int offset) {
    for (int i = 0; i < n; ++i) p[i] = row[map[i] - offset];
}

constexpr RowStores kPortable = {"portable",
                                 portable_fill,
                                 detail::fill_rows_by<portable_fill>,
                                 detail::fill_frame_rows_by<portable_fill>,
                                 portable_expand,
                                 portable_expand_set,
                                 portable_gather,
                                 nullptr};

#if VISTRUM_X86

// Works only when `bytes` is a power of two. An address 8 past a 16-byte boundary gives 8, so two
// pixels remain before the next one.
inline std::size_t misalignment(const uint32_t* p, std::size_t bytes) {
    return reinterpret_cast<std::uintptr_t>(p) & (bytes - 1);
}

void sse2_fill(uint32_t* p, int n, uint32_t colour) {
    // Below four pixels the 16-byte stores at p and end - 4 would write outside the row.
    if (n < 4) {
        portable_fill(p, n, colour);
        return;
    }
    const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
    uint32_t* const end = p + n;
    // Covers pixels 0 to 3; the boundary chosen next is at most four pixels on, so no gap opens.
    // With p 8 bytes past a boundary and n = 11, the loop stores pixels 2 to 9 and the last store
    // 7 to 10.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    // From the first 16-byte boundary after p; the last store may overlap.
    uint32_t* a = reinterpret_cast<uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 16) & ~std::uintptr_t{15});
    for (; a + 8 <= end; a += 8) {
        _mm_store_si128(reinterpret_cast<__m128i*>(a), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(a + 4), v);
    }
    if (a + 4 <= end) _mm_store_si128(reinterpret_cast<__m128i*>(a), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), v);
}

// Pixels one by one until p is 16-byte aligned, then four at a time.
template <bool kOpaque>
void sse2_expand_rows(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    int i = 0;
    // Runs at most three times, since pixels are 4 bytes wide. The aligned loads and stores in
    // put4 depend on it, and the later steps of 4 and 16 pixels keep the alignment.
    for (; i < n && misalignment(p + i, 16) != 0; ++i) {
        if (mask_bit(mask, bit0 + i)) {
            p[i] = fg;
        } else if (kOpaque) {
            p[i] = bg;
        }
    }
    const __m128i fg4 = _mm_set1_epi32(static_cast<int>(fg)), bg4 = _mm_set1_epi32(static_cast<int>(bg));
    // Lane k of select[j] picks bit 4j + k of a 16-bit mask word.
    const __m128i select0 = _mm_setr_epi32(1, 2, 4, 8);
    const __m128i select[4] = {select0, _mm_slli_epi32(select0, 4), _mm_slli_epi32(select0, 8),
                               _mm_slli_epi32(select0, 12)};
    // The comparison turns each lane whose bit is set into all ones, and and/andnot/or then choose
    // per lane, as SSE2 has no blend. When not opaque, unset pixels are loaded and written back
    // unchanged.
    const auto put4 = [&](int at_pixel, __m128i bits, __m128i selector) {
        const __m128i set = _mm_cmpeq_epi32(_mm_and_si128(bits, selector), selector);
        __m128i* at = reinterpret_cast<__m128i*>(p + at_pixel);
        const __m128i other = kOpaque ? bg4 : _mm_load_si128(at);
        _mm_store_si128(at, _mm_or_si128(_mm_and_si128(set, fg4), _mm_andnot_si128(set, other)));
    };
    for (; i + 16 <= n; i += 16) {
        // All four lanes get the same word, and the selector tells them apart: j = 2 tests bits 8
        // to 11 for pixels i + 8 to i + 11.
        const __m128i bits = _mm_set1_epi32(static_cast<int>(detail::mask_word(mask, bit0 + i) & 0xFFFF));
        for (int j = 0; j < 4; ++j) put4(i + 4 * j, bits, select[j]);
    }
    // At most three rounds; select0 tests only bits 0 to 3, so the word's higher bits do not
    // matter.
    for (; i + 4 <= n; i += 4) put4(i, _mm_set1_epi32(static_cast<int>(detail::mask_word(mask, bit0 + i))), select0);
    for (; i < n; ++i) {
        if (mask_bit(mask, bit0 + i)) {
            p[i] = fg;
        } else if (kOpaque) {
            p[i] = bg;
        }
    }
}

void sse2_expand(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    sse2_expand_rows<true>(p, n, mask, bit0, fg, bg);
}

void sse2_expand_set(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg) {
    // The background 0 is a filler that never reaches a pixel when kOpaque is false.
    sse2_expand_rows<false>(p, n, mask, bit0, fg, 0);
}

// SSE2 has no shuffle by a variable index: the portable gather.
constexpr RowStores kSse2 = {"sse2",
                             sse2_fill,
                             detail::fill_rows_by<sse2_fill>,
                             detail::fill_frame_rows_by<sse2_fill>,
                             sse2_expand,
                             sse2_expand_set,
                             portable_gather,
                             nullptr};

#endif

}  // namespace

namespace detail {

const RowStores* portable_row_stores() { return &kPortable; }
// Lets sets in other files share the scalar gather for tails and widely spread samples. The 0
// stands in for the row length, which portable_gather ignores.
void gather_one_by_one(uint32_t* p, int n, const uint32_t* row, const int* map, int offset) {
    portable_gather(p, n, row, 0, map, offset);
}

#if VISTRUM_X86
const RowStores* sse2_row_stores() { return &kSse2; }
bool cpu_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
const RowStores* sse2_row_stores() { return nullptr; }
const RowStores* avx2_row_stores() { return nullptr; }
const RowStores* avx512_row_stores() { return nullptr; }
bool cpu_has_avx2() { return false; }
bool cpu_has_avx512() { return false; }
#endif

}  // namespace detail

int usable_row_stores(const RowStores* out[], int capacity) {
    // Widest first, so a small capacity drops the narrowest sets. With AVX2 but no AVX-512 the
    // result is avx2, sse2, portable and a count of 3.
    const RowStores* candidates[kRowStoreSets] = {
        detail::cpu_has_avx512() ? detail::avx512_row_stores() : nullptr,
        detail::cpu_has_avx2() ? detail::avx2_row_stores() : nullptr,
        detail::sse2_row_stores(),
        detail::portable_row_stores(),
    };
    int count = 0;
    for (const RowStores* set : candidates) {
        if (set != nullptr && count < capacity) out[count++] = set;
    }
    return count;
}

const RowStores& row_stores() {
    // Initialised once, even when threads race to the first call. The portable set is never null,
    // so sets[0] is always filled and the count can be ignored.
    static const RowStores& chosen = [] () -> const RowStores& {
        const RowStores* sets[kRowStoreSets];
        usable_row_stores(sets, kRowStoreSets);
        return *sets[0];
    }();
    return chosen;
}

}  // namespace gdi
