// The pixels of one screen rectangle, kept to be put back later: the store
// behind the bits saved under CS_SAVEBITS windows.
//
// What lies under a menu or a dialog is mostly flat: window backgrounds,
// the desktop, frame lines. Each row is therefore kept as its runs of one
// colour, put back by fills, unless it has too many runs to gain by that
// (a picture), when it is kept pixel by pixel. Either way every pixel comes
// back exactly as it was. The screen is written through GDI's display
// driver (dc_seam.h), and read through it too unless it lies in memory, so
// this works whichever driver keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_buffer.h"

namespace user {

class SavedPixels {
public:
    // Keeps the screen's pixels of `rect`, which lies within the screen; false
    // (nothing kept) when there is no screen to read. The memory of what was
    // kept before is reused.
    bool save(const gdi::Rect& rect);
    // Writes the kept pixels of `part` (cut to the saved rectangle) back to
    // the screen.
    void put_back(const gdi::Rect& part) const;
    // Whether the screen shows the kept pixels within `part`.
    bool matches(const gdi::Rect& part) const;

    const gdi::Rect& rect() const { return m_rect; }
    // Rows kept as runs, of all rows (for tests).
    int run_rows() const;

private:
    // A row's data starts at `offset` in m_data: `runs` pairs of (colour,
    // end column), or, when `runs` is 0, the row's pixels. Rows of the same
    // runs one under the other share them (the same offset).
    struct Row {
        uint32_t offset;
        uint32_t runs;
    };
    void save_row(const uint32_t* pixels);
    int rows_sharing(int y, int end) const;
    int pixel_rows_following(int y, int end) const;
    template <class Visit>
    bool read_rows(const gdi::Rect& rect, Visit&& visit) const;
    template <class Visit>
    bool for_runs(const Row& row, int left, int right, Visit&& visit) const;

    gdi::Rect m_rect;
    std::vector<Row> m_rows;
    std::vector<uint32_t> m_data;
    std::size_t m_used = 0;  // words of m_data the rows hold
    mutable gdi::PixelBuffer m_read;  // rows read from a screen the driver keeps, a few at a time
};

}  // namespace user
