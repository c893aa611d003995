// The goals the table holds Vistrum's times against, and the verdicts.
#pragma once

#include <string>

namespace peers {

enum class Measure {
    BestPeer,   // at most `limit` times the faster of the Xlib and cairo peers
    Floor,      // at most `limit` times the memory floor of the same rows
    PixelRate,  // at least `limit` destination pixels a second
};

struct Goal {
    int command;
    Measure measure;
    double limit;
    const char* floor_name;  // for Floor: the C library call of the floor
};

// In the order the table shows them.
extern const Goal kGoals[9];

// One benchmark's figures; a time below 0 is one that was not measured.
struct Figures {
    double vistrum_ms = -1;
    double xlib_ms = -1;
    double cairo_ms = -1;
    double floor_ms = -1;
    long long destination_pixels = 0;  // for PixelRate
};

struct Verdict {
    std::string goal;      // "≤ 0.5 × best peer"
    std::string measured;  // "0.83 × best peer"
    bool judged = false;   // false when a figure is missing
    bool meets = false;
    // A peer goal that the memory floor of the same work misses too: not
    // reachable without leaving pixels out.
    bool under_floor = false;
};

Verdict judge(const Goal& goal, const Figures& figures);

}  // namespace peers
