// make perf: Vistrum's benchmarks beside the same work done by an X server
// (Xlib on an Xvfb started for the run), by cairo and by plain memory moves,
// all measured in one run, then one table with the goal of every benchmark
// and whether Vistrum meets it. The programs are measured in interleaved
// rounds (round_medians.h says why): each round runs Vistrum (a warm-up
// round, then each benchmark kRunsPerRound times), the Xlib peer, the cairo
// peer and the floors, and each figure is a program's median over the
// rounds of its medians. Two more tables show what a live X11 window costs:
// Vistrum's times on it against headless, and one frame's cost to the X
// server through MIT-SHM and through XPutImage.
//
//   build/perf/perf_table [--rounds=N] [--cpu=N]      (default 7 rounds, the first allowed CPU)
//
// Every program runs pinned (cpu_pin.h): Vistrum, cairo, the floors and the
// X server on one CPU, the X clients (the Xlib peer, Vistrum on the live
// window) on another, so that no ratio depends on where a program landed.
//
// It always exits 0 once it has measured Vistrum, goals met or not: it is a
// measurement. It exits 1 when Vistrum itself cannot be measured.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "perf/peers/child_run.h"
#include "perf/peers/cpu_pin.h"
#include "perf/peers/goals.h"
#include "perf/peers/peer_work.h"
#include "perf/peers/round_medians.h"
#include "perf/peers/vistrum_report.h"
#include "platform/display/framebuffer_stride.h"
#include "tests/e2e/xvfb.h"

namespace {

namespace fs = std::filesystem;
using namespace peers;

constexpr int kPeerLimitSeconds = 300;  // a safety net, not a measurement
constexpr int kXvfbWidth = 1280;
constexpr int kXvfbHeight = 1024;
constexpr int kRunsPerRound = 3;   // each program's runs of a benchmark in one round
constexpr int kWindowRepeats = 7;  // Vistrum's runs a round in the live window's table

using PeerTimes = std::map<int, double>;  // command -> median ms

// The folder of this program, where the peers are built beside it.
fs::path own_folder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : self.parent_path();
}

// Reads the peer's lines "command operations ms".
PeerTimes read_peer_lines(const std::string& out) {
    PeerTimes times;
    std::istringstream lines(out);
    int command = 0;
    long operations = 0;
    double ms = 0;
    while (lines >> command >> operations >> ms) times[command] = ms;
    return times;
}

// Runs one measuring program built beside this one and returns what it
// printed; nothing, with the reason on stdout, when it cannot.
std::string run_beside(const char* name, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& environment) {
    const fs::path program = own_folder() / name;
    if (!fs::exists(program)) {
        std::printf("%s: skipped, not built (its library was missing when the peers were built)\n", name);
        return {};
    }
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildResult r = run_child(argv, environment, kPeerLimitSeconds);
    if (r.exit_code != 0) {
        std::printf("%s: failed (%s)\n", name, r.killed ? "it outran its time limit" : "see its message above");
        return {};
    }
    return r.out;
}

PeerTimes run_peer(const char* name, const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
    return read_peer_lines(run_beside(name, args, environment));
}

double time_of(const RoundMedians& rounds, int command) { return rounds.median(command); }

double time_of(const VistrumReport& report, int command) {
    const VistrumRow* row = report.row(command);
    return row != nullptr && row->has_result ? row->ms : -1;
}

std::string ms_text(double ms) {
    if (ms < 0) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms);
    return text;
}

std::string ratio_text(double a, double b) {
    if (a < 0 || b <= 0) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

std::string name_of(const VistrumReport& report, int command) {
    const VistrumRow* row = report.row(command);
    return row != nullptr ? row->name : std::to_string(command);
}

// "CPU model, N cores, date" for the line above the table.
std::string machine_text() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    char date[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores, " + date;
}

// Every program's figures over the rounds; `names` is the first round's
// report, which gives the benchmarks' names and the client size.
struct Measured {
    VistrumReport names;
    RoundMedians vistrum, xlib, cairo, floor;
    int rounds = 0;
};

void print_goal_table(const Measured& m, int width, int height) {
    const VistrumReport& names = m.names;
    std::printf("\n| benchmark | Vistrum ms | Xlib ms | cairo ms | floor ms | goal | measured | verdict |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    int met = 0, judged = 0;
    for (const Goal& goal : kGoals) {
        Figures f;
        f.vistrum_ms = time_of(m.vistrum, goal.command);
        f.xlib_ms = time_of(m.xlib, goal.command);
        f.cairo_ms = time_of(m.cairo, goal.command);
        f.floor_ms = time_of(m.floor, goal.command);
        if (goal.measure == Measure::PixelRate) f.destination_pixels = zoom_destination_pixels(width, height);
        const Verdict v = judge(goal, f);
        judged += v.judged;
        met += v.judged && v.meets;
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", name_of(names, goal.command).c_str(),
                    ms_text(f.vistrum_ms).c_str(), ms_text(f.xlib_ms).c_str(), ms_text(f.cairo_ms).c_str(),
                    ms_text(f.floor_ms).c_str(), v.goal.c_str(), v.measured.c_str(),
                    !v.judged ? "—" : v.meets ? "meets" : v.under_floor ? "MISSES (so does its floor)" : "MISSES");
    }
    std::printf("\n%d of %d goals met (%d not judged).\n", met, judged, static_cast<int>(std::size(kGoals)) - judged);
}

// The live window's cost: rounds of a headless run, a run on the Xvfb with
// the screen shared (MIT-SHM) and one with it sent (XPutImage), one after
// the other, so that a slow spell of a shared machine hits all three alike;
// per benchmark the median over the rounds of each run's median.
struct WindowRuns {
    std::vector<VistrumReport> headless, shared, sent;
};

WindowRuns measure_window_cost(const std::string& display_name) {
    constexpr int repeats = kWindowRepeats;
    constexpr int kRounds = 3;
    const std::pair<std::string, std::string> display{"DISPLAY", display_name};
    WindowRuns runs;
    for (int round = 0; round < kRounds; ++round) {
        runs.headless.push_back(run_vistrum_report(repeats, {}, {}));
        runs.shared.push_back(run_vistrum_report(repeats, {"--display=x11"}, {display, {"VISTRUM_X11_SHM", "1"}}));
        runs.sent.push_back(run_vistrum_report(repeats, {"--display=x11"}, {display, {"VISTRUM_X11_SHM", "0"}}));
    }
    for (const VistrumReport& r : runs.shared) {
        if (!r.ok) std::printf("vistrum on the Xvfb: %s\n", r.error.c_str());
    }
    return runs;
}

double median_of(const std::vector<VistrumReport>& reports, int command) {
    RoundMedians rounds;
    for (const VistrumReport& r : reports) rounds.add(command, time_of(r, command));
    return rounds.median(command);
}

void print_window_table(const VistrumReport& names, const WindowRuns& runs) {
    std::printf("\nA live X11 window against the headless screen (Vistrum on the Xvfb; ms, the median of %zu rounds):\n\n",
                runs.headless.size());
    std::printf("| benchmark | headless | x11, MIT-SHM | x11, XPutImage | MIT-SHM / headless | XPutImage / headless |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const VistrumRow& row : names.rows) {
        const double h = median_of(runs.headless, row.command), s = median_of(runs.shared, row.command),
                     p = median_of(runs.sent, row.command);
        std::printf("| %s | %s | %s | %s | %s | %s |\n", row.name.c_str(), ms_text(h).c_str(), ms_text(s).c_str(),
                    ms_text(p).c_str(), ratio_text(s, h).c_str(), ratio_text(p, h).c_str());
    }
}

// x11_frame_perf's lines "transport WxH ms" as a table of the two ways.
void print_frame_table(const std::string& out) {
    std::map<std::string, std::map<std::string, std::string>> ms;  // area -> transport -> ms
    std::vector<std::string> areas;
    std::istringstream lines(out);
    std::string transport, area, time;
    while (lines >> transport >> area >> time) {
        if (ms.find(area) == ms.end()) areas.push_back(area);
        ms[area][transport] = time;
    }
    if (areas.empty()) return;
    std::printf("\nOne frame to the X server, put and waited for (ms, the median of 60 frames):\n\n");
    std::printf("| area | MIT-SHM | XPutImage | XPutImage / MIT-SHM |\n|---|---|---|---|\n");
    for (const std::string& a : areas) {
        const std::string& shared = ms[a]["shared"];
        const std::string& sent = ms[a]["sent"];
        std::printf("| %s | %s | %s | %s |\n", a.c_str(), shared.c_str(), sent.c_str(),
                    ratio_text(std::atof(sent.c_str()), std::atof(shared.c_str())).c_str());
    }
}

void print_notes(const Measured& m, int width, int height) {
    std::printf(
        "\nEvery time is a program's median over %d interleaved rounds (each round: Vistrum, Xlib, cairo, the\n"
        "floors, one after the other) of its median of %d runs of the whole benchmark (Vistrum's after a\n"
        "warm-up round), at the client size %dx%d.\n",
        m.rounds, kRunsPerRound, width, height);
    if (!m.names.fine_times) {
        std::printf("Vistrum's times are whole milliseconds (its report has no total_us).\n");
    }
    std::printf(
        "Xlib: core drawing on an Xvfb of %dx%d, each stretch ended by XSync; its text uses the server's\n"
        "\"fixed\" font, and its dialogs create and map %d child windows without painting any controls.\n"
        "cairo: an image surface without anti-aliasing; its text is DejaVu Sans at 13 pixels.\n"
        "floor: memset, memcpy and memmove of exactly the rows the fill, BitBlt and scroll benchmarks write;\n"
        "for Linien one store in each cache line a line's pixels lie in, line after line, for Rechtecke memset of\n"
        "its boxes, for Kurven memset of its ellipses' rows (shown, not judged). The screen's rows lie as the\n"
        "program's do, %d pixels apart.\n"
        "Zoomen: %lld destination pixels of StretchBlt.\n",
        kXvfbWidth, kXvfbHeight, kDialogControls, display::framebuffer_stride(kXvfbWidth),
        zoom_destination_pixels(width, height));
}

// --rounds=N (1 to 100) and --cpu=N (a CPU number, checked against the allowed set later).
bool read_options(int argc, char** argv, int& rounds, int& cpu) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        char* end = nullptr;
        if (arg.rfind("--rounds=", 0) == 0) {
            rounds = static_cast<int>(std::strtol(arg.c_str() + 9, &end, 10));
            if (*end != '\0' || rounds < 1 || rounds > 100) return false;
        } else if (arg.rfind("--cpu=", 0) == 0) {
            cpu = static_cast<int>(std::strtol(arg.c_str() + 6, &end, 10));
            if (end == arg.c_str() + 6 || *end != '\0' || cpu < 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The client size the first benchmark with a result reports (0 x 0: none).
std::pair<int, int> client_size(const VistrumReport& report) {
    for (const VistrumRow& row : report.rows) {
        if (row.has_result) return {row.client_width, row.client_height};
    }
    return {0, 0};
}

void add_round(RoundMedians& to, const PeerTimes& times) {
    for (const auto& [command, ms] : times) to.add(command, ms);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 7, requested_cpu = -1;
    if (!read_options(argc, argv, rounds, requested_cpu)) {
        std::fprintf(stderr, "usage: perf_table [--rounds=N] [--cpu=N]   (N rounds from 1 to 100; CPU N for the measured programs)\n");
        return 2;
    }
    std::string error;
    CpuChoice cpus;
    if (!choose_cpus(requested_cpu, cpus, error)) {
        std::fprintf(stderr, "perf_table: %s\n", error.c_str());
        return 2;
    }
    std::printf("Vistrum beside its peers, one run on %s\n", machine_text().c_str());
    if (cpus.measured >= 0) {
        std::printf("Pinned: Vistrum, cairo, the floors and the X server to CPU %d; the X clients to CPU %d\n",
                    cpus.measured, cpus.client);
    } else {
        std::printf("Not pinned: the allowed CPU set cannot be read\n");
    }
    std::fflush(stdout);

    e2e::XvfbServer xvfb;
    bool have_xvfb = false;
    if (!e2e::find_on_path("Xvfb")) {
        std::printf("xlib_peer and the live window: skipped, Xvfb is not installed\n");
    } else {
        const ScopedCpu pin(cpus.measured);  // the server and every thread it starts inherit the pin
        have_xvfb = xvfb.start(kXvfbWidth, kXvfbHeight, error);
        if (!have_xvfb) std::printf("xlib_peer and the live window: skipped, %s\n", error.c_str());
    }
    const std::vector<std::pair<std::string, std::string>> on_xvfb = {{"DISPLAY", xvfb.display_name()}};

    Measured m;
    int width = 0, height = 0;
    // A peer that gave nothing in the first round (not built, failed) said why once and is not run again.
    bool run_xlib = have_xvfb, run_cairo = true, run_floor = true;
    for (int round = 0; round < rounds; ++round) {
        const VistrumReport report = [&] {
            const ScopedCpu pin(cpus.measured);
            return run_vistrum_report(kRunsPerRound, {}, {});
        }();
        if (!report.ok) {
            std::fprintf(stderr, "perf_table: %s\n", report.error.c_str());
            if (round == 0) return 1;
            continue;
        }
        if (round == 0) {
            m.names = report;
            std::tie(width, height) = client_size(report);
            if (width <= 0 || height <= 0) {
                std::fprintf(stderr, "perf_table: no benchmark reported its client size\n");
                return 1;
            }
        }
        ++m.rounds;
        for (const VistrumRow& row : report.rows) m.vistrum.add(row.command, time_of(report, row.command));
        const std::vector<std::string> size = {std::to_string(width), std::to_string(height),
                                               std::to_string(kRunsPerRound)};
        const auto peer_round = [&](bool& run, const char* name, RoundMedians& to,
                                    const std::vector<std::pair<std::string, std::string>>& environment, int cpu) {
            if (!run) return;
            const ScopedCpu pin(cpu);
            const PeerTimes times = run_peer(name, size, environment);
            add_round(to, times);
            if (times.empty() && round == 0) run = false;
        };
        peer_round(run_xlib, "xlib_peer", m.xlib, on_xvfb, cpus.client);
        peer_round(run_cairo, "cairo_peer", m.cairo, {}, cpus.measured);
        peer_round(run_floor, "memory_floor", m.floor, {}, cpus.measured);
    }

    WindowRuns window;
    std::string frame_cost;
    if (have_xvfb) {
        // Vistrum is an X client here: it runs beside the server, not on its core, headless too, so the
        // table compares runs on the same CPU.
        const ScopedCpu pin(cpus.client);
        window = measure_window_cost(xvfb.display_name());
        frame_cost = run_beside("x11_frame_perf", {}, on_xvfb);
        xvfb.stop();
    }

    print_goal_table(m, width, height);
    print_notes(m, width, height);
    if (!window.headless.empty()) print_window_table(m.names, window);
    print_frame_table(frame_cost);
    return 0;
}
