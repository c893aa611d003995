// Every set of row stores this CPU can run (not only the one chosen) puts
// down exactly the pixels it is asked for, at every start alignment, length,
// mask bit, column map and line slope, and nothing beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/line_geometry.h"
#include "platform/gdi/row_stores.h"

namespace {

constexpr uint32_t kGuard = 0xABCDEF;
constexpr uint32_t kFg = 0x112233, kBg = 0x445566;
constexpr int kMaxLength = 200;
constexpr int kSlack = 16;  // pixels before and after every row, which must stay kGuard
// Start offsets 0 .. kAlignments - 1 put a row at every pixel of a 64-byte line.
constexpr int kAlignments = 16;

struct Row {
    // The 8 extra pixels make room for start offsets 0 to 7. At offset 7 and length 80 the row
    // ends at index 103 of 120, which still leaves guard pixels behind it.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSlack + kMaxLength + 8 + kSlack, kGuard);
    uint32_t* at(int offset) { return pixels.data() + kSlack + offset; }
};

// Bits count from the lowest bit of each byte, so bit 10 is bit 2 of byte 1. The stores under test
// have to read masks in this order.
bool bit(const std::vector<uint8_t>& mask, int b) { return (mask[static_cast<std::size_t>(b) >> 3] >> (b & 7)) & 1; }

// What the row must hold: `put` decides each pixel in [offset, offset + n).
template <class Put>
Row expected_row(int offset, int n, Put put) {
    // `put` receives the index within the row and the pixel's old value, which is kGuard in a new
    // Row. Returning the old value means that the pixel must stay untouched.
    Row row;
    for (int i = 0; i < n; ++i) row.at(offset)[i] = put(i, row.at(offset)[i]);
    return row;
}

class RowStores : public ::testing::Test {
protected:
    void SetUp() override {
        m_count = gdi::usable_row_stores(m_sets, gdi::kRowStoreSets);
        ASSERT_GE(m_count, 1);
        EXPECT_STREQ(m_sets[0]->name, gdi::row_stores().name) << "the first usable set is the chosen one";
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> byte(0, 255);
        m_mask.resize(kMaxLength / 8 + 16 + 8);  // 16 bytes of start bits, 8 spare
        for (uint8_t& b : m_mask) b = static_cast<uint8_t>(byte(rng));
    }
    const gdi::RowStores* m_sets[gdi::kRowStoreSets] = {};
    int m_count = 0;
    std::vector<uint8_t> m_mask;
};

TEST_F(RowStores, FillStoresTheColourOverExactlyTheRow) {
    for (int s = 0; s < m_count; ++s) {
        for (int offset = 0; offset < kAlignments; ++offset) {
            for (int n = 0; n <= kMaxLength; ++n) {
                Row row;
                m_sets[s]->fill(row.at(offset), n, kFg);
                const Row want = expected_row(offset, n, [](int, uint32_t) { return kFg; });
                ASSERT_EQ(row.pixels, want.pixels) << m_sets[s]->name << " offset " << offset << " length " << n;
            }
        }
    }
}

TEST_F(RowStores, FillRowsStoresTheColourOverExactlyTheRectangle) {
    constexpr int kStride = kMaxLength + 8 + 5;  // rows at other alignments in turn
    for (int s = 0; s < m_count; ++s) {
        for (int offset = 0; offset < kAlignments; ++offset) {
            for (int n = 0; n <= kMaxLength; n += (n < 40 ? 1 : 7)) {
                std::vector<uint32_t> pixels(kSlack + 4 * kStride + kSlack, kGuard);
                m_sets[s]->fill_rows(pixels.data() + kSlack + offset, n, 4, kStride, kFg);
                for (std::size_t i = 0; i < pixels.size(); ++i) {
                    const int at = static_cast<int>(i) - kSlack - offset;
                    const bool inside = at >= 0 && at < 4 * kStride && at % kStride < n;
                    ASSERT_EQ(pixels[i], inside ? kFg : kGuard)
                        << m_sets[s]->name << " offset " << offset << " length " << n << " at " << at;
                }
            }
        }
    }
}

TEST_F(RowStores, FrameRowsPutTheEdgeAroundTheInsideOfEveryRow) {
    constexpr uint32_t kEdge = 0x778899;
    constexpr int kStride = kMaxLength + 8 + 3;  // rows at other alignments in turn
    constexpr int kRows = 400;
    // Random rings over every start alignment: edges of 0 to 12 pixels (the
    // short pieces) and longer, insides of 0 to the whole row, rows without
    // an inside, and rows with nothing at all.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> any(0, kMaxLength), kind(0, 9);
    std::vector<gdi::RowSpan> outer(kRows), inner(kRows);
    for (int i = 0; i < kRows; ++i) {
        int a = any(rng), b = any(rng);
        if (a > b) std::swap(a, b);
        outer[i] = {a, b};
        const int k = kind(rng);
        if (k == 0) {
            inner[i] = {};  // the whole row is edge
        } else if (k == 1) {
            outer[i] = {a, a};  // nothing on this row
            inner[i] = {};
        } else {
            const int width = b - a;
            const int left_edge = std::min(width, k < 6 ? k - 2 : any(rng) % (width + 1));
            const int right_edge = std::min(width - left_edge, k < 6 ? 5 - k : any(rng) % (width + 1));
            inner[i] = {a + left_edge, b - right_edge};
        }
    }
    for (int s = 0; s < m_count; ++s) {
        for (int offset = 0; offset < kAlignments; ++offset) {
            std::vector<uint32_t> pixels(kSlack + kRows * kStride + kSlack, kGuard);
            m_sets[s]->fill_frame_rows(pixels.data() + kSlack + offset, kStride, outer.data(), inner.data(), kRows,
                                       kEdge, kFg);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const int at = static_cast<int>(i) - kSlack - offset;
                uint32_t want = kGuard;
                if (at >= 0 && at < kRows * kStride) {
                    const int row = at / kStride, x = at % kStride;
                    const gdi::RowSpan o = outer[row], in = inner[row];
                    if (!in.is_empty() && x >= in.left && x < in.right) {
                        want = kFg;
                    } else if (x >= o.left && x < o.right) {
                        want = kEdge;
                    }
                }
                ASSERT_EQ(pixels[i], want) << m_sets[s]->name << " offset " << offset << " at " << at;
            }
        }
    }
}

TEST_F(RowStores, ExpandPutsBothColoursOrOnlyTheSetBitsFromAnyMaskBit) {
    for (int s = 0; s < m_count; ++s) {
        for (int offset = 0; offset < kAlignments; ++offset) {
            for (int bit0 = 0; bit0 < 70; bit0 += 7) {
                for (int n = 0; n <= kMaxLength; n += (n < 70 ? 1 : 3)) {
                    const std::string what = std::string(m_sets[s]->name) + " offset " + std::to_string(offset) +
                                             " bit " + std::to_string(bit0) + " length " + std::to_string(n);
                    Row opaque, set_only;
                    m_sets[s]->expand(opaque.at(offset), n, m_mask.data(), bit0, kFg, kBg);
                    m_sets[s]->expand_set(set_only.at(offset), n, m_mask.data(), bit0, kFg);
                    const Row want_opaque =
                        expected_row(offset, n, [&](int i, uint32_t) { return bit(m_mask, bit0 + i) ? kFg : kBg; });
                    const Row want_set =
                        expected_row(offset, n, [&](int i, uint32_t old) { return bit(m_mask, bit0 + i) ? kFg : old; });
                    ASSERT_EQ(opaque.pixels, want_opaque.pixels) << what << " (opaque)";
                    ASSERT_EQ(set_only.pixels, want_set.pixels) << what << " (set bits only)";
                }
            }
        }
    }
}

TEST_F(RowStores, GatherPicksEachPixelsSampleOfAnEnlargedShrunkOrMirroredRow) {
    struct MapCase {
        int step_num, step_den;  // source pixels per destination pixel
        bool mirror;
        const char* what;
    };
    const MapCase cases[] = {
        {1, 3, false, "enlarged three times"}, {2, 5, true, "enlarged, mirrored"}, {1, 1, false, "one to one"},
        {7, 4, false, "shrunk a little"},      {5, 2, true, "shrunk, mirrored"},   {9, 1, false, "shrunk past a load"},
        {2, 1, false, "shrunk twice: eight samples in two loads"}, {15, 8, true, "shrunk under twice, mirrored"},
        {16, 7, false, "shrunk past two loads"},
    };
    // Long enough that even the rows enlarged three times span two 16-pixel loads.
    constexpr int kMaxGather = 120;
    std::vector<uint32_t> source(kMaxGather * 9 + 1);  // long enough for the most shrunk map
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    for (int s = 0; s < m_count; ++s) {
        for (const MapCase& c : cases) {
            for (int n = 1; n <= kMaxGather; ++n) {
                for (int offset : {0, 3}) {
                    // A monotonic map reaching from the row's start to near its end.
                    std::vector<int> map(static_cast<std::size_t>(n));
                    const int length = std::max(1, n * c.step_num / c.step_den + 1);
                    for (int i = 0; i < n; ++i) {
                        const int k = i * c.step_num / c.step_den;
                        map[static_cast<std::size_t>(i)] = (c.mirror ? length - 1 - k : k) + offset;
                    }
                    Row out;
                    m_sets[s]->gather(out.at(0), n, source.data(), length, map.data(), offset);
                    const Row want = expected_row(0, n, [&](int i, uint32_t) {
                        return source[static_cast<std::size_t>(map[static_cast<std::size_t>(i)] - offset)];
                    });
                    ASSERT_EQ(out.pixels, want.pixels) << m_sets[s]->name << ", " << c.what << ", " << n << " pixels";
                }
            }
        }
    }
}

TEST_F(RowStores, ShallowLinePutsExactlyTheLinesPixelsInEveryDirectionAndLength) {
    // Lines of the slopes the stores take (increment below 2^32), each way
    // along a row and across; a piece of a line starts at a fraction other
    // than one half. Lengths run past several rounds of sixteen, so rounds
    // end within a row and on its last pixel, and lines going left end
    // short of a round. The lines start at every pixel of a 64-byte line,
    // so that their first and last 64-byte chunks hold from one of their
    // pixels to sixteen, on rows whose starts share one alignment (as the
    // screen's) and on rows that each start at another.
    struct LineCase {
        gdi::Point d;
        const char* what;
    };
    const LineCase cases[] = {
        {{90, 0}, "a row"},
        {{-90, 0}, "a row, leftwards"},
        {{90, 1}, "very shallow: one row change, in the middle"},
        {{-90, -2}, "very shallow, left and up"},
        {{90, 17}, "a row change every five or six pixels"},
        {{-90, 22}, "just under one in four, leftwards"},
        {{88, -22}, "exactly one in four, upwards"},
        {{-80, -37}, "just under one in two, left and up"},
        {{70, 69}, "just under 45 degrees: a row change at nearly every pixel"},
        {{-70, -69}, "just under 45 degrees, left and up"},
    };
    struct Layout {
        int width;
        const char* what;
    };
    const Layout layouts[] = {
        {96 + 2 * 96, "rows a whole number of 64-byte lines apart"},
        {96 + 2 * 90, "rows at different alignments"},
    };
    constexpr int kHeight = 2 * 70 + 1;
    for (int s = 0; s < m_count; ++s) {
        if (m_sets[s]->shallow_line == nullptr) continue;
        for (const Layout& layout : layouts) {
            const int width = layout.width;
            std::vector<uint32_t> pixels, want;  // kept from case to case: no page faults for each
            for (const LineCase& c : cases) {
                for (int column = 96; column < 96 + kAlignments; ++column) {
                    const gdi::Point a{column, kHeight / 2};
                    const gdi::LineSteps steps(a, {a.x + c.d.x, a.y + c.d.y});
                    for (const int64_t first : {int64_t{0}, int64_t{7}}) {
                        for (int64_t count = 1; first + count <= steps.count(); ++count) {
                            const gdi::LineRun run = steps.run(first, first + count);
                            pixels.assign(static_cast<std::size_t>(width * kHeight), kGuard);
                            m_sets[s]->shallow_line(pixels.data() + run.y * width + run.x, run.count, run.major.x,
                                                    run.minor.y * width,
                                                    gdi::shallow_slope(static_cast<uint32_t>(run.fraction),
                                                                       static_cast<uint32_t>(run.increment)),
                                                    kFg);
                            want.assign(static_cast<std::size_t>(width * kHeight), kGuard);
                            for (int64_t i = first; i < first + count; ++i) {
                                const gdi::Point p = steps.pixel(i);
                                want[static_cast<std::size_t>(p.y * width + p.x)] = kFg;
                            }
                            ASSERT_EQ(pixels, want) << m_sets[s]->name << ", " << layout.what << ", " << c.what
                                                    << ", from column " << column << ", steps " << first << " .. "
                                                    << first + count - 1;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
