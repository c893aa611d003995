// The AVX2 row stores: 32-byte stores, a fill's aligned after its head. Only these
// functions carry the AVX2 target, so the rest of the program still runs
// on any x86-64; row_stores() hands them out only when the CPU has AVX2.
#include "platform/gdi/row_stores.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#define VISTRUM_AVX2 __attribute__((target("avx2")))

namespace gdi {
namespace {

// One row of at least eight pixels: an unaligned store at each end and
// aligned ones between.
VISTRUM_AVX2 inline void fill_row8(uint32_t* p, int n, __m256i v) {
    uint32_t* const end = p + n;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    uint32_t* a = reinterpret_cast<uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 32) & ~std::uintptr_t{31});
    for (; a + 16 <= end; a += 16) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(a + 8), v);
    }
    if (a + 8 <= end) _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
}

VISTRUM_AVX2 void avx2_fill(uint32_t* p, int n, uint32_t colour) {
    if (n < 8) {
        if (n >= 4) {
            const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), v);
        } else {
            for (int i = 0; i < n; ++i) p[i] = colour;
        }
        return;
    }
    // From the first 32-byte boundary after p; the last store may overlap.
    fill_row8(p, n, _mm256_set1_epi32(static_cast<int>(colour)));
}

VISTRUM_AVX2 void avx2_fill_rows(uint32_t* p, int n, int rows, std::ptrdiff_t stride, uint32_t colour) {
    if (n < 8) {
        for (int y = 0; y < rows; ++y, p += stride) avx2_fill(p, n, colour);
        return;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int>(colour));
    for (int y = 0; y < rows; ++y, p += stride) fill_row8(p, n, v);
}

// A piece of a frame row, often a pixel or three of its edge: up to three
// pixels by their first, middle and last (which cover them), up to seven
// by two overlapping 16-byte stores, longer ones as rows.
VISTRUM_AVX2 inline void fill_piece(uint32_t* p, int n, uint32_t colour, __m256i v) {
    if (n >= 8) {
        fill_row8(p, n, v);
    } else if (n >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), _mm256_castsi256_si128(v));
    } else if (n > 0) {
        p[0] = colour;
        p[n >> 1] = colour;
        p[n - 1] = colour;
    }
}

VISTRUM_AVX2 void avx2_fill_frame_rows(uint32_t* line, std::ptrdiff_t stride, const RowSpan* outer,
                                       const RowSpan* inner, int rows, uint32_t edge, uint32_t inside) {
    const __m256i edge8 = _mm256_set1_epi32(static_cast<int>(edge));
    const __m256i inside8 = _mm256_set1_epi32(static_cast<int>(inside));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < rows; ++i, line += stride) {
        const RowSpan o = outer[i], in = inner[i];
        const int left_edge = in.left - o.left, right_edge = o.right - in.right;
        if (!in.is_empty() && o.right - o.left >= 16 && left_edge <= 8 && right_edge <= 8) {
            // The usual row: its first and its last eight pixels each in one
            // store, edge and inside blended; the inside between (which may
            // reach into the last eight, stored after it).
            uint32_t* p = line + o.left;
            const int n = o.right - o.left;
            const __m256i head = _mm256_cmpgt_epi32(_mm256_set1_epi32(left_edge), lanes);
            const __m256i tail = _mm256_cmpgt_epi32(lanes, _mm256_set1_epi32(7 - right_edge));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(inside8, edge8, head));
            fill_row8(p + 8, std::max(8, n - 16), inside8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8), _mm256_blendv_epi8(inside8, edge8, tail));
            continue;
        }
        if (in.is_empty()) {
            fill_piece(line + o.left, o.right - o.left, edge, edge8);
            continue;
        }
        fill_piece(line + o.left, in.left - o.left, edge, edge8);
        fill_piece(line + in.left, in.right - in.left, inside, inside8);
        fill_piece(line + in.right, o.right - in.right, edge, edge8);
    }
}

// Which of eight pixels take fg: lane k has the bit `selector` picks for it.
VISTRUM_AVX2 inline __m256i set_lanes(__m256i bits, __m256i selector) {
    return _mm256_cmpeq_epi32(_mm256_and_si256(bits, selector), selector);
}

// Eight pixels from p: fg where `set`, else bg (opaque) or what is there.
template <bool kOpaque>
VISTRUM_AVX2 inline void put8(uint32_t* p, __m256i set, __m256i fg8, __m256i bg8) {
    __m256i* at = reinterpret_cast<__m256i*>(p);
    const __m256i other = kOpaque ? bg8 : _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(other, fg8, set));
}

// 32 and 8 pixels at a time with unaligned stores, and the last one to
// seven in one masked store: glyph rows are short, and a head and a tail
// pixel by pixel cost them more than the stores' alignment gains.
template <bool kOpaque>
VISTRUM_AVX2 void avx2_expand_rows(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    const __m256i fg8 = _mm256_set1_epi32(static_cast<int>(fg)), bg8 = _mm256_set1_epi32(static_cast<int>(bg));
    // Lane k of select[j] picks bit 8j + k of a 32-bit mask word.
    const __m256i select0 = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    int i = 0;
    if (n >= 32) {
        const __m256i select[4] = {select0, _mm256_slli_epi32(select0, 8), _mm256_slli_epi32(select0, 16),
                                   _mm256_slli_epi32(select0, 24)};
        for (; i + 32 <= n; i += 32) {
            const __m256i bits = _mm256_set1_epi32(static_cast<int>(detail::mask_word(mask, bit0 + i)));
            for (int j = 0; j < 4; ++j) put8<kOpaque>(p + i + 8 * j, set_lanes(bits, select[j]), fg8, bg8);
        }
    }
    for (; i + 8 <= n; i += 8) {
        const __m256i bits = _mm256_set1_epi32(static_cast<int>(detail::mask_word(mask, bit0 + i)));
        put8<kOpaque>(p + i, set_lanes(bits, select0), fg8, bg8);
    }
    if (i == n) return;
    // Lanes below n - i are the row's; the mask's spare bytes cover the word.
    const __m256i row = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i set = set_lanes(_mm256_set1_epi32(static_cast<int>(detail::mask_word(mask, bit0 + i))), select0);
    int* at = reinterpret_cast<int*>(p + i);
    if (kOpaque) {
        _mm256_maskstore_epi32(at, row, _mm256_blendv_epi8(bg8, fg8, set));
    } else {
        _mm256_maskstore_epi32(at, _mm256_and_si256(row, set), fg8);
    }
}

VISTRUM_AVX2 void avx2_expand(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    avx2_expand_rows<true>(p, n, mask, bit0, fg, bg);
}

VISTRUM_AVX2 void avx2_expand_set(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg) {
    avx2_expand_rows<false>(p, n, mask, bit0, fg, 0);
}

// Eight pixels a round when their samples lie within eight source pixels
// (an enlarged or mildly shrunk row): one load of those eight and a
// shuffle by the map; within sixteen (shrunk up to twice), two loads, each
// shuffled, and per pixel the one its sample lies in; other rounds and the
// tail one by one.
VISTRUM_AVX2 void avx2_gather(uint32_t* p, int n, const uint32_t* row, int row_length, const int* map, int offset) {
    int i = 0;
    if (row_length >= 8) {
        const __m256i seven = _mm256_set1_epi32(7);
        for (; i + 8 <= n; i += 8) {
            const int a = map[i] - offset, b = map[i + 7] - offset;
            const int lo = std::min(a, b), hi = std::max(a, b);
            const __m256i samples = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(map + i));
            __m256i pixels;
            if (hi - lo < 8) {
                // The window of eight from lo, moved back to stay in the row.
                const int start = std::min(lo, row_length - 8);
                const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
                pixels = _mm256_permutevar8x32_epi32(window, _mm256_sub_epi32(samples, _mm256_set1_epi32(start + offset)));
            } else if (hi - lo < 16 && row_length >= 16) {
                // Two windows of eight from lo; the shuffle takes an index's
                // low three bits, so one index serves both.
                const int start = std::min(lo, row_length - 16);
                const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
                const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start + 8));
                const __m256i index = _mm256_sub_epi32(samples, _mm256_set1_epi32(start + offset));
                pixels = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, index),
                                            _mm256_permutevar8x32_epi32(high, index), _mm256_cmpgt_epi32(index, seven));
            } else {
                detail::gather_one_by_one(p + i, 8, row, map + i, offset);
                continue;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), pixels);
        }
    }
    detail::gather_one_by_one(p + i, n - i, row, map + i, offset);
}

constexpr RowStores kAvx2 = {"avx2",      avx2_fill,       avx2_fill_rows, avx2_fill_frame_rows,
                             avx2_expand, avx2_expand_set, avx2_gather, nullptr};

}  // namespace

namespace detail {
const RowStores* avx2_row_stores() { return &kAvx2; }
}  // namespace detail

}  // namespace gdi

#endif
