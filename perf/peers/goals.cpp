// The goals: half the best peer's time for what an X server or cairo also
// draws, the memory floor for what only moves memory, a pixel rate for the
// stretched copies that no peer makes.
#include "perf/peers/goals.h"

#include <cstdio>

#include "perf/peers/peer_work.h"

namespace peers {

const Goal kGoals[9] = {
    {kLines, Measure::BestPeer, 0.5, nullptr},
    {kRectangles, Measure::BestPeer, 0.5, nullptr},
    {kCurves, Measure::BestPeer, 0.5, nullptr},
    {kText, Measure::BestPeer, 0.5, nullptr},
    {kDialogs, Measure::BestPeer, 0.5, nullptr},
    {kFill, Measure::Floor, 1.1, "memset"},
    {kBitBlt, Measure::Floor, 1.1, "memcpy"},
    {kScroll, Measure::Floor, 1.1, "memmove"},
    {kZoom, Measure::PixelRate, 2e9, nullptr},
};

namespace {

std::string format(const char* pattern, double a, const char* b = "") {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The faster of the peers that ran; below 0 when none did.
double best_peer(const Figures& f) {
    if (f.xlib_ms < 0) return f.cairo_ms;
    if (f.cairo_ms < 0) return f.xlib_ms;
    return f.xlib_ms < f.cairo_ms ? f.xlib_ms : f.cairo_ms;
}

}  // namespace

Verdict judge(const Goal& goal, const Figures& f) {
    Verdict v;
    double reference = -1;
    const char* against = "";
    switch (goal.measure) {
        case Measure::BestPeer:
            v.goal = format("≤ %.1f × best peer", goal.limit);
            reference = best_peer(f);
            against = "best peer";
            break;
        case Measure::Floor:
            v.goal = format("≤ %.1f × %s", goal.limit, goal.floor_name);
            reference = f.floor_ms;
            against = goal.floor_name;
            break;
        case Measure::PixelRate:
            v.goal = format("≥ %g Gpx/s", goal.limit / 1e9);
            break;
    }
    if (f.vistrum_ms < 0) {
        v.measured = "no result";
        return v;
    }
    if (f.vistrum_ms == 0) {
        v.measured = "0 ms: below the report's resolution";
        return v;
    }
    if (goal.measure == Measure::PixelRate) {
        const double rate = static_cast<double>(f.destination_pixels) / (f.vistrum_ms / 1000.0);
        v.measured = format("%.2f Gpx/s", rate / 1e9);
        v.judged = true;
        v.meets = rate >= goal.limit;
        return v;
    }
    if (reference <= 0) {
        v.measured = "no peer";
        return v;
    }
    const double ratio = f.vistrum_ms / reference;
    v.measured = format("%.2f × %s", ratio, against);
    v.judged = true;
    v.meets = ratio <= goal.limit;
    v.under_floor = goal.measure == Measure::BestPeer && f.floor_ms > goal.limit * reference;
    return v;
}

}  // namespace peers
