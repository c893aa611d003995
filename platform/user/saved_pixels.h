// The pixels of one screen rectangle, kept to be put back later: the store
// behind the bits saved under CS_SAVEBITS windows.
//
// What lies under a menu or a dialog is mostly flat: window backgrounds,
// the desktop, frame lines. Each row is therefore kept as its runs of one
// colour, put back by fills, unless it has too many runs to gain by that
// (a picture), when it is kept pixel by pixel. Either way every pixel comes
// back exactly as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"

namespace user {

class SavedPixels {
public:
    // Keeps the pixels of `rect`, which lies within the surface. The memory
    // of what was kept before is reused.
    void save(const gdi::Surface& surface, const gdi::Rect& rect);
    // Writes the kept pixels of `part` (within the saved rectangle) back.
    void put_back(const gdi::Surface& surface, const gdi::Rect& part) const;
    // Whether the surface shows the kept pixels within `part`.
    bool matches(const gdi::Surface& surface, const gdi::Rect& part) const;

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
    template <class Visit>
    bool for_runs(const Row& row, int left, int right, Visit&& visit) const;

    gdi::Rect m_rect;
    std::vector<Row> m_rows;
    std::vector<uint32_t> m_data;
    std::size_t m_used = 0;  // words of m_data the rows hold
};

}  // namespace user
