// The AVX-512 row stores: 64-byte stores. Fills are aligned after an
// unaligned head, as AVX2's, with a lane mask for rows under sixteen pixels
// and for a frame row's edges; the two-colour expansions walk each row in
// the 64-byte chunks of memory it covers, so every store is aligned and
// none crosses a cache line, the first and the last chunk stored under a
// lane mask that leaves the pixels beside the row as they are; the gather
// shuffles sixteen pixels a round, and a shallow line stores a 64-byte
// chunk of each row a round, a masked store a row. Only these functions carry the AVX-512
// target; row_stores() hands them out only when the CPU has AVX-512 F, BW
// and VL.
#include "platform/gdi/row_stores.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#define VISTRUM_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace gdi {
namespace {

constexpr int kLanes = 16;  // pixels in a 64-byte chunk

// Lanes `from` .. 15 of a chunk.
inline uint32_t lanes_from(int from) { return 0xFFFFu << from & 0xFFFFu; }
// Lanes 0 .. count - 1 of a chunk (count 0 .. 16).
inline uint32_t lanes_below(int count) { return (1u << count) - 1; }

// A row of at least sixteen pixels: an unaligned store at each end and
// aligned ones between. (Walking such a row by its chunks, with masked
// stores at the ends, was 1 to 5 % slower on Zen 5 in rectangles and
// region fills.)
VISTRUM_AVX512 inline void fill_row16(uint32_t* p, int n, __m512i v) {
    uint32_t* const end = p + n;
    _mm512_storeu_si512(p, v);
    uint32_t* a = reinterpret_cast<uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 64) & ~std::uintptr_t{63});
    for (; a + 2 * kLanes <= end; a += 2 * kLanes) {
        _mm512_store_si512(a, v);
        _mm512_store_si512(a + kLanes, v);
    }
    if (a + kLanes <= end) _mm512_store_si512(a, v);
    _mm512_storeu_si512(end - kLanes, v);
}

// Any row: under sixteen pixels, one masked store.
VISTRUM_AVX512 inline void fill_piece(uint32_t* p, int n, __m512i v) {
    if (n >= kLanes) {
        fill_row16(p, n, v);
    } else if (n > 0) {
        _mm512_mask_storeu_epi32(p, static_cast<__mmask16>(lanes_below(n)), v);
    }
}

VISTRUM_AVX512 void avx512_fill(uint32_t* p, int n, uint32_t colour) {
    fill_piece(p, n, _mm512_set1_epi32(static_cast<int>(colour)));
}

VISTRUM_AVX512 void avx512_fill_rows(uint32_t* p, int n, int rows, std::ptrdiff_t stride, uint32_t colour) {
    const __m512i v = _mm512_set1_epi32(static_cast<int>(colour));
    if (n >= kLanes) {
        for (int y = 0; y < rows; ++y, p += stride) fill_row16(p, n, v);
    } else {
        for (int y = 0; y < rows; ++y, p += stride) fill_piece(p, n, v);
    }
}

VISTRUM_AVX512 void avx512_fill_frame_rows(uint32_t* line, std::ptrdiff_t stride, const RowSpan* outer,
                                           const RowSpan* inner, int rows, uint32_t edge, uint32_t inside) {
    const __m512i edge16 = _mm512_set1_epi32(static_cast<int>(edge));
    const __m512i inside16 = _mm512_set1_epi32(static_cast<int>(inside));
    for (int i = 0; i < rows; ++i, line += stride) {
        const RowSpan o = outer[i], in = inner[i];
        const int left_edge = in.left - o.left, right_edge = o.right - in.right;
        if (!in.is_empty() && o.right - o.left >= 2 * kLanes && left_edge <= kLanes && right_edge <= kLanes) {
            // The usual row: its first and its last sixteen pixels each in
            // one store, edge and inside blended by a lane mask; the inside
            // between (which may reach into the last sixteen, stored after it).
            uint32_t* p = line + o.left;
            const int n = o.right - o.left;
            const auto head = static_cast<__mmask16>(lanes_below(left_edge));
            const auto tail = static_cast<__mmask16>(lanes_from(kLanes - right_edge));
            _mm512_storeu_si512(p, _mm512_mask_blend_epi32(head, inside16, edge16));
            fill_row16(p + kLanes, std::max(kLanes, n - 2 * kLanes), inside16);
            _mm512_storeu_si512(p + n - kLanes, _mm512_mask_blend_epi32(tail, inside16, edge16));
            continue;
        }
        if (in.is_empty()) {
            fill_piece(line + o.left, o.right - o.left, edge16);
            continue;
        }
        fill_piece(line + o.left, left_edge, edge16);
        fill_piece(line + in.left, in.right - in.left, inside16);
        fill_piece(line + in.right, right_edge, edge16);
    }
}

// 64 mask bits from bit `bit` on (reads 16 bytes).
inline uint64_t mask_word64(const uint8_t* mask, int bit) {
    uint64_t low, high;
    std::memcpy(&low, mask + (bit >> 3), sizeof low);
    std::memcpy(&high, mask + (bit >> 3) + 8, sizeof high);
    const int shift = bit & 7;
    return shift == 0 ? low : low >> shift | high << (64 - shift);
}

// Walks the row p[0 .. n-1] by the aligned chunks it covers, calling
// put.chunk(at, lanes, bits): `at` the chunk, `lanes` the row's lanes in
// it, `bits` the mask bits of its lanes (bit k for lane k, from bit0 for
// the row's first pixel). Whole chunks come between the first and the
// last, four to a 64-bit read of the mask.
template <class Put>
VISTRUM_AVX512 inline void walk_mask_chunks(uint32_t* p, int n, const uint8_t* mask, int bit0, const Put& put) {
    const int head = static_cast<int>((reinterpret_cast<std::uintptr_t>(p) >> 2) & (kLanes - 1));
    uint32_t* at = p - head;
    const int end = head + n;  // lanes from `at` to the row's end
    const uint32_t first_bits = detail::mask_word(mask, bit0) << head;
    if (end <= kLanes) {
        put.chunk(at, lanes_from(head) & lanes_below(end), first_bits);
        return;
    }
    put.chunk(at, lanes_from(head), first_bits);
    int lane = kLanes;  // lane `lane` from `at` is pixel lane - head
    for (; lane + 4 * kLanes <= end; lane += 4 * kLanes) {
        const uint64_t bits = mask_word64(mask, bit0 + lane - head);
        for (int k = 0; k < 4; ++k) put.chunk(at + lane + k * kLanes, 0xFFFF, static_cast<uint32_t>(bits >> 16 * k));
    }
    for (; lane + kLanes <= end; lane += kLanes) put.chunk(at + lane, 0xFFFF, detail::mask_word(mask, bit0 + lane - head));
    if (lane < end) put.chunk(at + lane, lanes_below(end - lane), detail::mask_word(mask, bit0 + lane - head));
}

struct ExpandChunks {
    __m512i fg, bg;
    VISTRUM_AVX512 void chunk(uint32_t* at, uint32_t lanes, uint32_t bits) const {
        const __m512i pixels = _mm512_mask_blend_epi32(static_cast<__mmask16>(bits), bg, fg);
        if (lanes == 0xFFFF) {
            _mm512_store_si512(at, pixels);
        } else {
            _mm512_mask_store_epi32(at, static_cast<__mmask16>(lanes), pixels);
        }
    }
};

// Only the set bits' lanes are stored: no load of the pixels between.
struct ExpandSetChunks {
    __m512i fg;
    VISTRUM_AVX512 void chunk(uint32_t* at, uint32_t lanes, uint32_t bits) const {
        _mm512_mask_store_epi32(at, static_cast<__mmask16>(lanes & bits), fg);
    }
};

VISTRUM_AVX512 void avx512_expand(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg) {
    if (n <= 0) return;
    walk_mask_chunks(p, n, mask, bit0,
                     ExpandChunks{_mm512_set1_epi32(static_cast<int>(fg)), _mm512_set1_epi32(static_cast<int>(bg))});
}

VISTRUM_AVX512 void avx512_expand_set(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg) {
    if (n <= 0) return;
    walk_mask_chunks(p, n, mask, bit0, ExpandSetChunks{_mm512_set1_epi32(static_cast<int>(fg))});
}

// Sixteen pixels a round when their samples lie within sixteen source
// pixels (an enlarged or mildly shrunk row): one load of those sixteen and
// a shuffle by the map; within thirty-two (shrunk up to twice), one
// shuffle from two loads; other rounds one by one. The last round takes
// its map and stores its pixels under a lane mask.
VISTRUM_AVX512 void avx512_gather(uint32_t* p, int n, const uint32_t* row, int row_length, const int* map,
                                  int offset) {
    if (row_length < kLanes) {
        // Too short a row for a window of sixteen: AVX2's windows of eight.
        detail::avx2_row_stores()->gather(p, n, row, row_length, map, offset);
        return;
    }
    for (int i = 0; i < n; i += kLanes) {
        const int count = std::min(kLanes, n - i);
        const __mmask16 lanes = static_cast<__mmask16>(lanes_below(count));
        const int a = map[i] - offset, b = map[i + count - 1] - offset;
        const int lo = std::min(a, b), hi = std::max(a, b);
        const __m512i samples = _mm512_maskz_loadu_epi32(lanes, map + i);
        __m512i pixels;
        if (hi - lo < kLanes) {
            // The window of sixteen from lo, moved back to stay in the row.
            const int start = std::min(lo, row_length - kLanes);
            const __m512i window = _mm512_loadu_si512(row + start);
            // (The zeroing form: GCC 12 warns of the plain one's undefined source.)
            pixels = _mm512_maskz_permutexvar_epi32(lanes, _mm512_sub_epi32(samples, _mm512_set1_epi32(start + offset)),
                                                    window);
        } else if (hi - lo < 2 * kLanes && row_length >= 2 * kLanes) {
            const int start = std::min(lo, row_length - 2 * kLanes);
            const __m512i low = _mm512_loadu_si512(row + start);
            const __m512i high = _mm512_loadu_si512(row + start + kLanes);
            const __m512i index = _mm512_sub_epi32(samples, _mm512_set1_epi32(start + offset));
            pixels = _mm512_permutex2var_epi32(low, index, high);
        } else {
            detail::gather_one_by_one(p + i, count, row, map + i, offset);
            continue;
        }
        _mm512_mask_storeu_epi32(p + i, lanes, pixels);
    }
}

// A round of the line covers the sixteen pixels of one 64-byte chunk along
// the rows, with one masked store for each row they lie on, so that each
// store stays within one cache line (rounds from the line's first pixel
// on were 1.3 times slower: nearly every store reached into two). Lane l
// lies l pixels right of the chunk's start; the line's pixels lie at
// offsets lo .. hi from p (0 .. n - 1 going right, 1 - n .. 0 going left)
// and lanes outside them are left out. Lane l's row lies floor((l *
// increment + base) / 2^32) rows on from lane 0's, base being the low half
// of lane 0's fraction going right and its complement going left (which
// turns the floor going back into a ceiling); lane 0's pixel may lie
// before the line or past it, its fraction then signed. With l * increment
// = high_l * 2^32 + low_l, that is high_l, plus one where base + low_l
// carries out of 32 bits: each lane keeps base + low_l in 32 bits, which
// grows by 16 * increment (mod 2^32) a round either way, and carried where
// it came out below low_l. A row's lanes are then one compare. The rows a
// round can cross are known from the slope, so each round stores as many
// times (some stores under an empty mask), a loop the branch predictor
// learns.
VISTRUM_AVX512 void avx512_shallow_line(uint32_t* p, int n, int step, std::ptrdiff_t row_step, uint64_t slope,
                                        uint32_t colour) {
    const auto fraction = static_cast<uint32_t>(slope), increment = static_cast<uint32_t>(slope >> 32);
    const bool left = step < 0;
    const __m512i colour16 = _mm512_set1_epi32(static_cast<int>(colour));
    const __m512i low_lanes = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512i increment8 = _mm512_set1_epi64(static_cast<long long>(increment));
    // l * increment for lanes 0 .. 7 and 8 .. 15 (below 2^36), and their
    // high and low halves in sixteen 32-bit lanes. (The zeroing form: GCC
    // 12 warns of the plain one's undefined source.)
    const __m512i along_low = _mm512_maskz_mul_epu32(0xFF, low_lanes, increment8);
    const __m512i along_high =
        _mm512_maskz_mul_epu32(0xFF, _mm512_add_epi64(low_lanes, _mm512_set1_epi64(8)), increment8);
    const __m512i high16 = _mm512_permutex2var_epi32(
        along_low, _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31), along_high);
    const __m512i low16 = _mm512_permutex2var_epi32(
        along_low, _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30), along_high);
    const __m512i one = _mm512_set1_epi32(1);
    const int lo = left ? 1 - n : 0, hi = left ? 0 : n - 1;
    // The first chunk: the one holding the pixel at offset lo.
    const int head = static_cast<int>((reinterpret_cast<std::uintptr_t>(p + lo) >> 2) & (kLanes - 1));
    const int first_chunk = lo - head;
    // Lane 0's step and fraction (in full, signed) in the first round, and
    // their change from one round to the next.
    const int64_t inc = increment;
    int64_t lane0 = (left ? -first_chunk : first_chunk) * inc + fraction;
    const int64_t lane0_step = left ? -kLanes * inc : kLanes * inc;
    const uint32_t base = static_cast<uint32_t>(lane0) ^ (left ? 0xFFFFFFFFu : 0);
    __m512i sums = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(base)), low16);
    const __m512i sums_step = _mm512_set1_epi32(static_cast<int>(static_cast<uint32_t>(kLanes * inc)));
    // In bytes, as an address: lanes left out of the line, and rows past its
    // end in a round, may lie outside the surface (stored under no lane).
    const std::ptrdiff_t lane_step = (left ? -row_step : row_step) * std::ptrdiff_t{sizeof(uint32_t)};
    const auto origin = reinterpret_cast<std::uintptr_t>(p);
    const int rows = 1 + static_cast<int>((uint64_t{kLanes - 1} * increment + 0xFFFFFFFFu) >> 32);
    uint32_t lane_mask = lanes_from(head);  // the first round's, then every lane
    for (int chunk = first_chunk; chunk <= hi; chunk += kLanes) {
        if (hi - chunk < kLanes - 1) lane_mask &= lanes_below(hi - chunk + 1);
        const auto lanes = static_cast<__mmask16>(lane_mask);
        // Each lane's rows on from lane 0's.
        const __m512i rows_on = _mm512_mask_add_epi32(high16, _mm512_cmplt_epu32_mask(sums, low16), high16, one);
        const std::ptrdiff_t at = chunk + static_cast<std::ptrdiff_t>(lane0 >> 32) * row_step;
        std::uintptr_t q = origin + static_cast<std::uintptr_t>(at * std::ptrdiff_t{sizeof(uint32_t)});
        for (int r = 0; r < rows; ++r) {
            _mm512_mask_storeu_epi32(reinterpret_cast<void*>(q),
                                     _mm512_mask_cmpeq_epi32_mask(lanes, rows_on, _mm512_set1_epi32(r)), colour16);
            q += static_cast<std::uintptr_t>(lane_step);
        }
        lane0 += lane0_step;
        sums = _mm512_add_epi32(sums, sums_step);
        lane_mask = 0xFFFF;
    }
}

constexpr RowStores kAvx512 = {"avx512",      avx512_fill,       avx512_fill_rows, avx512_fill_frame_rows,
                               avx512_expand, avx512_expand_set, avx512_gather,    avx512_shallow_line};

}  // namespace

namespace detail {
const RowStores* avx512_row_stores() { return &kAvx512; }
bool cpu_has_avx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
}
}  // namespace detail

}  // namespace gdi

#endif
