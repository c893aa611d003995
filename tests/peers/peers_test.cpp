// The work the peers share with the program (the generator's shapes and
// places, the zoom's destination pixels as GDI writes them), the verdicts of the table, and the reading of Vistrum's JSON
// report with its fine times or without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/dc_seam.h"
#include "platform/win16.h"

#include "perf/peers/goals.h"
#include "perf/peers/peer_work.h"
#include "perf/peers/round_medians.h"
#include "perf/peers/vistrum_report.h"

namespace {

using namespace peers;

TEST(PeerWork, ShapesAndPlacesAreTheProgramsAt640x480) {
    const Shapes s = make_shapes(3, 640, 480);
    const int expected[3][4] = {{0, 92, 360, 387}, {373, 167, 306, 429}, {525, 83, 477, 411}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.x1[i], expected[i][0]) << i;
        EXPECT_EQ(s.y1[i], expected[i][1]) << i;
        EXPECT_EQ(s.x2[i], expected[i][2]) << i;
        EXPECT_EQ(s.y2[i], expected[i][3]) << i;
    }
    // The second element's corners are not ordered: the box orders them.
    const Box b = box_of(s, 1);
    EXPECT_EQ(b.left, 306);
    EXPECT_EQ(b.right, 373);
    EXPECT_EQ(b.top, 167);
    EXPECT_EQ(b.bottom, 429);

    const Places p = make_blit_places(3, 640, 480);
    const int places[3][2] = {{0, 225}, {104, 323}, {315, 191}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.x[i], places[i][0]) << i;
        EXPECT_EQ(p.y[i], places[i][1]) << i;
    }
}

TEST(PeerWork, CountsAndColoursAreTheProgramsDefaults) {
    EXPECT_EQ(long{counts().linePasses} * counts().linesPerPass, 10000);
    EXPECT_EQ(counts().stretchBltsPerPass, 100);
    EXPECT_EQ(counts().dialogBoxCount, 10);
    // The ramp's entries 0, 128 and 255.
    EXPECT_EQ(fill_colour(0).red, 255);
    EXPECT_EQ(fill_colour(128).green, 255);
    EXPECT_EQ(fill_colour(128).blue, 1);
    EXPECT_EQ(fill_colour(255).green, 2);
    EXPECT_EQ(fill_colour(255).blue, 255);
}

// The zoom goal's pixel count is what GDI's StretchBlt writes for the
// benchmark's calls: each copy of a black bitmap, made alone on a white
// client, blackens exactly its destination pixels.
TEST(PeerWork, ZoomPixelsAreWhatStretchBltWrites) {
    constexpr int kWidth = 640, kHeight = 480;
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    gdi::set_screen_surface(pixels.data(), kWidth, kHeight, kWidth);
    gdi::DcTarget target;
    target.visible = gdi::Region(gdi::Rect{0, 0, kWidth, kHeight});
    const HDC dc = gdi::create_dc(target);
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kBitmapWidth, kBitmapHeight);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, kBitmapWidth, kBitmapHeight, BLACKNESS);

    const Shapes s = make_shapes(counts().stretchBltsPerPass, kWidth, kHeight);
    long long written = 0;
    for (int i = 0; i < counts().stretchBltsPerPass; ++i) {
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        StretchBlt(dc, s.x1[i], s.y1[i], static_cast<int16_t>(s.x2[i] - s.x1[i]), static_cast<int16_t>(s.y2[i] - s.y1[i]),
                   memory, 0, 0, kBitmapWidth, kBitmapHeight, SRCCOPY);
        written += std::count(pixels.begin(), pixels.end(), 0u);
    }
    EXPECT_EQ(zoom_destination_pixels(kWidth, kHeight), written * counts().stretchBltPasses);
    EXPECT_GT(written, 0);
    // Every corner at 0 on a 1 x 1 client: nothing is written.
    EXPECT_EQ(zoom_destination_pixels(1, 1), 0);

    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    gdi::delete_dc(dc);
    gdi::set_screen_surface(nullptr, 0, 0, 0);
}

TEST(Goals, Verdicts) {
    const Goal half_peer{kLines, Measure::BestPeer, 0.5, nullptr};
    const Goal memset_floor{kFill, Measure::Floor, 1.1, "memset"};
    const Goal rate{kZoom, Measure::PixelRate, 2e9, nullptr};
    struct Case {
        const char* what;
        const Goal* goal;
        Figures figures;
        const char* measured;
        bool judged, meets;
        bool under_floor = false;
    };
    const Case cases[] = {
        // The faster of the two peers is the one compared with.
        {"best of two", &half_peer, {2.0, 5.0, 4.0, -1, 0}, "0.50 × best peer", true, true},
        {"over half", &half_peer, {2.1, 5.0, 4.0, -1, 0}, "0.53 × best peer", true, false},
        // A floor over half the peer's time: the goal cannot be reached.
        {"under its floor", &half_peer, {2.1, 5.0, 4.0, 2.05, 0}, "0.53 × best peer", true, false, true},
        {"over its floor", &half_peer, {2.1, 5.0, 4.0, 1.9, 0}, "0.53 × best peer", true, false, false},
        // A peer that did not run is left out; none at all is not judged.
        {"cairo only", &half_peer, {3.0, -1, 4.0, -1, 0}, "0.75 × best peer", true, false},
        {"no peer", &half_peer, {3.0, -1, -1, -1, 0}, "no peer", false, false},
        {"at the floor's limit", &memset_floor, {11.0, 1, 1, 10.0, 0}, "1.10 × memset", true, true},
        {"no floor", &memset_floor, {11.0, 1, 1, -1, 0}, "no peer", false, false},
        // 3e6 pixels in 1 ms are 3 G pixels a second.
        {"fast zoom", &rate, {1.0, -1, -1, -1, 3000000}, "3.00 Gpx/s", true, true},
        {"slow zoom", &rate, {3.0, -1, -1, -1, 3000000}, "1.00 Gpx/s", true, false},
        // Whole milliseconds may give 0: too coarse to judge.
        {"zero ms", &rate, {0.0, -1, -1, -1, 3000000}, "0 ms: below the report's resolution", false, false},
        {"no result", &half_peer, {-1, 5.0, 4.0, -1, 0}, "no result", false, false},
    };
    for (const Case& c : cases) {
        const Verdict v = judge(*c.goal, c.figures);
        EXPECT_EQ(v.measured, c.measured) << c.what;
        EXPECT_EQ(v.judged, c.judged) << c.what;
        EXPECT_EQ(v.meets, c.meets) << c.what;
        EXPECT_EQ(v.under_floor, c.under_floor) << c.what;
    }
    EXPECT_EQ(judge(half_peer, {}).goal, "≤ 0.5 × best peer");
    EXPECT_EQ(judge(memset_floor, {}).goal, "≤ 1.1 × memset");
    EXPECT_EQ(judge(rate, {}).goal, "≥ 2 Gpx/s");
}

TEST(VistrumReport, FineTimesWhenReportedElseWholeMilliseconds) {
    struct Case {
        const char* what;
        const char* json;
        bool fine;
        double ms;
    };
    const Case cases[] = {
        {"fine time", R"({"benchmarks":[{"name":"Linien","command":2100,"total_ms":7,"total_us":6512.5,"client":[632,433]}]})",
         true, 6.5125},
        // A fine time the run could not take is null: the dialog's time stands.
        {"fine time null", R"({"benchmarks":[{"name":"Linien","command":2100,"total_ms":7,"total_us":null,"client":[632,433]}]})",
         false, 7},
        {"no fine time", R"({"benchmarks":[{"name":"Linien","command":2100,"total_ms":7,"client":[632,433]}]})", false, 7},
    };
    for (const Case& c : cases) {
        const VistrumReport r = read_vistrum_report(c.json);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.fine_times, c.fine) << c.what;
        const VistrumRow* row = r.row(2100);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_TRUE(row->has_result) << c.what;
        EXPECT_DOUBLE_EQ(row->ms, c.ms) << c.what;
        EXPECT_EQ(row->client_width, 632) << c.what;
        EXPECT_EQ(row->client_height, 433) << c.what;
    }
}

TEST(VistrumReport, NoResultAndBadReports) {
    const VistrumReport none = read_vistrum_report(R"({"benchmarks":[{"name":"Zoomen","command":2500,"result":null}]})");
    ASSERT_TRUE(none.ok);
    ASSERT_NE(none.row(2500), nullptr);
    EXPECT_FALSE(none.row(2500)->has_result);
    EXPECT_EQ(none.row(2100), nullptr);

    EXPECT_FALSE(read_vistrum_report("benchmark operations").ok);
    EXPECT_FALSE(read_vistrum_report(R"({"size":"640x480"})").ok);
}

}  // namespace

namespace {

// Each program's figure is its median over the rounds that measured it.
TEST(RoundMedians, MedianOverTheRoundsPerCommand) {
    struct Case {
        std::vector<double> figures;
        double median;
        const char* what;
    };
    const Case cases[] = {
        {{5.0, 1.0, 3.0}, 3.0, "an odd count: the middle one, whatever the order taken"},
        {{4.0, 2.0, 9.0, 1.0}, 2.0, "an even count: the lower middle one"},
        {{-1.0, 7.0, -1.0}, 7.0, "rounds without a figure are left out"},
        {{-1.0}, -1.0, "no round measured it"},
    };
    for (const Case& c : cases) {
        peers::RoundMedians rounds;
        for (double ms : c.figures) rounds.add(2100, ms);
        rounds.add(2200, 100.0);  // another command's figures stay apart
        EXPECT_EQ(rounds.median(2100), c.median) << c.what;
        EXPECT_EQ(rounds.median(2200), 100.0) << c.what;
    }
    EXPECT_EQ(peers::RoundMedians().median(2100), -1.0);
}

}  // namespace
