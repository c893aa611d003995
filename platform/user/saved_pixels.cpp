// The saved pixels: each row as its runs of one colour, or as it is.
#include "platform/user/saved_pixels.h"

#include <algorithm>

#include "platform/gdi/dc_seam.h"
#include "platform/user/pixel_rows.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace user {
namespace {

// A row with more runs than a quarter of its pixels is kept as it is: its
// runs would take half its size or more, and filling runs that short is
// slower than copying.
int run_limit(int width) { return width / 4; }

// Runs beyond a quarter of the pixels read so far that a row may have before
// it is kept as it is: a few for the frame lines a row may start with.
constexpr int kEarlyRuns = 16;

// The screen is read this many pixels at a time: rows that stay in the
// cache while they are looked at, in few requests to a driver whose pixels
// lie in a server.
constexpr int kReadPixels = 64 * 1024;

// The end of the run of `colour` that starts at `x`: the first column at or
// after x whose pixel differs, or `width`.
int run_end(const uint32_t* row, int x, int width, uint32_t colour) {
    // Short runs (text, patterns) end within a few pixels.
    for (const int near = std::min(width, x + 4); x < near; ++x) {
        if (row[x] != colour) return x;
    }
#if defined(__x86_64__)
    // Sixteen pixels a step while they all match; in the step that does not,
    // the first pixel that differs from the byte mask of the comparisons.
    const __m128i same = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 16 <= width; x += 16) {
        const __m128i* four = reinterpret_cast<const __m128i*>(row + x);
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(four), same);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(four + 1), same);
        const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(four + 2), same);
        const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(four + 3), same);
        if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d))) == 0xFFFF) continue;
        const uint64_t equal = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(
                                   _mm_packs_epi32(a, b), _mm_packs_epi32(c, d))));
        return x + __builtin_ctzll(~equal);
    }
#endif
    while (x < width && row[x] == colour) ++x;
    return x;
}

}  // namespace

// Calls visit(y, row) with the screen's pixels of each row of `rect` (the
// row's first pixel at rect.left), read a few rows at a time, until it
// returns false. False when a visit did or the screen could not be read.
template <class Visit>
bool SavedPixels::read_rows(const gdi::Rect& rect, Visit&& visit) const {
    const int width = rect.width();
    if (width <= 0) return true;
    // A screen in memory (the software driver's) is looked at where it
    // lies, without copying it out first.
    std::ptrdiff_t stride = 0;
    if (const uint32_t* row = gdi::screen_pixels_in_memory(rect, stride)) {
        for (int y = rect.top; y < rect.bottom; ++y, row += stride) {
            if (!visit(y, row)) return false;
        }
        return true;
    }
    const int chunk = std::clamp(kReadPixels / width, 1, rect.height());
    m_read.resize(static_cast<std::size_t>(chunk) * static_cast<std::size_t>(width));
    for (int top = rect.top; top < rect.bottom; top += chunk) {
        const gdi::Rect rows{rect.left, top, rect.right, std::min(top + chunk, rect.bottom)};
        if (!gdi::read_screen_pixels(rows, m_read.data(), width)) return false;
        for (int y = rows.top; y < rows.bottom; ++y) {
            if (!visit(y, m_read.data() + static_cast<std::ptrdiff_t>(y - rows.top) * width)) return false;
        }
    }
    return true;
}

bool SavedPixels::save(const gdi::Rect& rect) {
    m_rect = rect;
    m_rows.clear();
    m_used = 0;
    m_rows.reserve(static_cast<std::size_t>(rect.height()));
    const bool read = read_rows(rect, [this](int, const uint32_t* row) {
        save_row(row);
        return true;
    });
    if (read) return true;
    m_rect = {};
    m_rows.clear();
    return false;
}

// A row takes at most its width in m_data: its pixels, or runs of two words
// each, at most half as many as it has pixels (two words more may be
// written before a row is given up on). m_data only grows; growing fills it
// with zeros, which rows overwrite anyway.
void SavedPixels::save_row(const uint32_t* pixels) {
    const int width = m_rect.width();
    const std::size_t start = m_used;
    const std::size_t room = start + static_cast<std::size_t>(width) + 2;
    if (m_data.size() < room) m_data.resize(room);
    uint32_t* out = m_data.data() + start;
    const int limit = run_limit(width);
    int runs = 0;
    for (int x = 0; x < width;) {
        const uint32_t colour = pixels[x];
        x = run_end(pixels, x + 1, width, colour);
        out[2 * runs] = colour;
        out[2 * runs + 1] = static_cast<uint32_t>(x);
        // A row that is busy from its start is given up on early.
        if (++runs > limit || runs > x / 4 + kEarlyRuns) {
            runs = 0;
            break;
        }
    }
    if (runs == 0) copy_pixel_row(out, pixels, width);
    // A row of the same runs as the row above (a window's background, frame
    // lines down its sides) shares that row's runs: it is put back with it.
    if (runs != 0 && !m_rows.empty() && m_rows.back().runs == static_cast<uint32_t>(runs) &&
        std::equal(out, out + 2 * runs, m_data.data() + m_rows.back().offset)) {
        m_rows.push_back(m_rows.back());
        return;
    }
    m_rows.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(runs)});
    m_used = start + (runs == 0 ? static_cast<std::size_t>(width) : 2 * static_cast<std::size_t>(runs));
}

// The rows from `y` (rectangle row) up to `end` that share the runs of row y.
int SavedPixels::rows_sharing(int y, int end) const {
    const uint32_t offset = m_rows[static_cast<std::size_t>(y)].offset;
    int rows = 1;
    while (y + rows < end && m_rows[static_cast<std::size_t>(y + rows)].offset == offset) ++rows;
    return rows;
}

// Calls visit(from, until, colour) for the part within columns [left,
// right) of each run of a row that meets them, until it returns false; the
// first run is found by halving (the runs' ends rise along the row), so a
// part far along a row of many runs does not walk them all. False when a
// visit did.
template <class Visit>
bool SavedPixels::for_runs(const Row& row, int left, int right, Visit&& visit) const {
    const uint32_t* runs = m_data.data() + row.offset;
    uint32_t low = 0, high = row.runs;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (static_cast<int>(runs[2 * middle + 1]) <= left) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    for (uint32_t i = low; i < row.runs; ++i) {
        const int begin = i == 0 ? 0 : static_cast<int>(runs[2 * i - 1]);
        if (begin >= right) break;
        const int from = std::max(begin, left), until = std::min(static_cast<int>(runs[2 * i + 1]), right);
        if (from < until && !visit(from, until, runs[2 * i])) return false;
    }
    return true;
}

// The rows from `y` (rectangle row) up to `end` kept as they are, one after
// the other in m_data: a block of pixels that goes back in one piece.
int SavedPixels::pixel_rows_following(int y, int end) const {
    int rows = 1;
    while (y + rows < end && m_rows[static_cast<std::size_t>(y + rows)].runs == 0) ++rows;
    return rows;
}

void SavedPixels::put_back(const gdi::Rect& part) const {
    const gdi::Rect r = part.intersected(m_rect);
    const int left = r.left - m_rect.left, right = r.right - m_rect.left;
    for (int y = r.top; y < r.bottom;) {
        const int row_index = y - m_rect.top, end = r.bottom - m_rect.top;
        const Row& row = m_rows[static_cast<std::size_t>(row_index)];
        if (row.runs == 0) {
            const int rows = pixel_rows_following(row_index, end);
            const gdi::Rect block{m_rect.left, y, m_rect.right, y + rows};
            gdi::write_screen_pixels(gdi::Region(gdi::Rect{r.left, y, r.right, y + rows}), m_data.data() + row.offset,
                                     block);
            y += rows;
            continue;
        }
        // The rows below that share these runs go back with them, a run at a time.
        const int rows = rows_sharing(row_index, end);
        for_runs(row, left, right, [&](int from, int until, uint32_t colour) {
            gdi::fill_screen_rect({m_rect.left + from, y, m_rect.left + until, y + rows}, colour);
            return true;
        });
        y += rows;
    }
}

bool SavedPixels::matches(const gdi::Rect& part) const {
    const gdi::Rect r = part.intersected(m_rect);
    if (r.is_empty()) return true;
    const int left = r.left - m_rect.left;
    return read_rows(r, [&](int y, const uint32_t* on_screen) {
        const Row& row = m_rows[static_cast<std::size_t>(y - m_rect.top)];
        if (row.runs == 0) return std::equal(on_screen, on_screen + r.width(), m_data.data() + row.offset + left);
        return for_runs(row, left, left + r.width(), [&](int from, int until, uint32_t colour) {
            return std::all_of(on_screen + (from - left), on_screen + (until - left),
                               [colour](uint32_t pixel) { return pixel == colour; });
        });
    });
}

int SavedPixels::run_rows() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.runs != 0; }));
}

}  // namespace user
