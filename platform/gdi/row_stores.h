// Row stores: the loops that put one colour, or two colours by a bit mask,
// into a row of 32-bit pixels. Each CPU family gets its own set with the
// widest stores it has, aligned after an unaligned head, so that a row that
// starts off alignment still stores whole cache lines; row_stores() picks
// the set once, when first asked.
//
// Masks are bit arrays read LSB first: bit b stands for pixel b. Readers
// may load up to 8 bytes past the last bit they use, so mask buffers keep
// 8 spare bytes at their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/geometry.h"

namespace gdi {

struct RowStores {
    const char* name;
    // p[0 .. n-1] = colour.
    void (*fill)(uint32_t* p, int n, uint32_t colour);
    // The same for `rows` rows from p, `stride` pixels apart: a rectangle
    // in one call.
    void (*fill_rows)(uint32_t* p, int n, int rows, std::ptrdiff_t stride, uint32_t colour);
    // Rows of a frame shape in two colours, row i `stride` pixels below row
    // i - 1 from `line`, columns counted from `line`: outer[i] less inner[i]
    // takes `edge` (all of outer[i] where inner[i] is empty), inner[i] takes
    // `inside`. A batch of an ellipse's rows in one call.
    void (*fill_frame_rows)(uint32_t* line, std::ptrdiff_t stride, const RowSpan* outer, const RowSpan* inner,
                            int rows, uint32_t edge, uint32_t inside);
    // p[i] = bit (bit0 + i) of `mask` ? fg : bg, for i in 0 .. n-1.
    void (*expand)(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg, uint32_t bg);
    // p[i] = fg where bit (bit0 + i) of `mask` is set; other pixels keep their value.
    void (*expand_set)(uint32_t* p, int n, const uint8_t* mask, int bit0, uint32_t fg);
    // p[i] = row[map[i] - offset] for i in 0 .. n-1, where the map is
    // monotonic and every map[i] - offset lies in 0 .. row_length - 1: the
    // columns of a stretched row. Neighbouring pixels that sample within a
    // few source pixels are picked from one load.
    void (*gather)(uint32_t* p, int n, const uint32_t* row, int row_length, const int* map, int offset);
    // colour at pixel j of a shallow line, p + j * step + ((fraction + j *
    // increment) >> 32) * row_step for 0 <= j < n, step +1 or -1, fraction
    // and increment below 2^32 and packed by shallow_slope(): the pixels of
    // each row it crosses in a few stores. nullptr in a set without such
    // stores (the line kernel then walks the pixels one by one). Six
    // arguments, all in registers: the line kernel jumps here without
    // storing anything on the stack.
    void (*shallow_line)(uint32_t* p, int n, int step, std::ptrdiff_t row_step, uint64_t slope, uint32_t colour);
};

// A shallow line's fraction and increment in one argument.
constexpr uint64_t shallow_slope(uint32_t fraction, uint32_t increment) {
    return uint64_t{increment} << 32 | fraction;
}

// The set for this CPU.
const RowStores& row_stores();

// Every set this CPU can run, the chosen one first (for tests and perf/);
// there are at most kRowStoreSets.
constexpr int kRowStoreSets = 4;
int usable_row_stores(const RowStores* out[], int capacity);

namespace detail {
// The sets, defined beside their instructions; nullptr where the build has none.
const RowStores* portable_row_stores();
const RowStores* sse2_row_stores();
const RowStores* avx2_row_stores();
const RowStores* avx512_row_stores();
bool cpu_has_avx2();
bool cpu_has_avx512();
// A rectangle's rows through a set's own fill, one call a row.
template <void (*kFill)(uint32_t*, int, uint32_t)>
void fill_rows_by(uint32_t* p, int n, int rows, std::ptrdiff_t stride, uint32_t colour) {
    for (int y = 0; y < rows; ++y, p += stride) kFill(p, n, colour);
}
// The frame rows through a set's own fill (a fill that takes any length).
template <void (*kFill)(uint32_t*, int, uint32_t)>
void fill_frame_rows_by(uint32_t* line, std::ptrdiff_t stride, const RowSpan* outer, const RowSpan* inner, int rows,
                        uint32_t edge, uint32_t inside) {
    for (int i = 0; i < rows; ++i, line += stride) {
        const RowSpan o = outer[i], in = inner[i];
        if (in.is_empty()) {
            if (!o.is_empty()) kFill(line + o.left, o.right - o.left, edge);
            continue;
        }
        if (o.left < in.left) kFill(line + o.left, in.left - o.left, edge);
        kFill(line + in.left, in.right - in.left, inside);
        if (in.right < o.right) kFill(line + in.right, o.right - in.right, edge);
    }
}
// 32 mask bits from bit `bit` on (reads 8 bytes).
inline uint32_t mask_word(const uint8_t* mask, int bit) {
    uint64_t bytes;
    std::memcpy(&bytes, mask + (bit >> 3), sizeof bytes);
    return static_cast<uint32_t>(bytes >> (bit & 7));
}
void gather_one_by_one(uint32_t* p, int n, const uint32_t* row, const int* map, int offset);
}  // namespace detail

}  // namespace gdi
