// vistrum: the host. Reads the options, gets the platform ready (drive map,
// Windows directory, resources, fonts, screen, input), takes the instance
// lock and runs the program's WinMain, then reports how it ended (with
// --run: the benchmark report).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/api/user.h"
#include "platform/display/display.h"
#include "platform/gdi/dc_seam.h"
#include "platform/host/concat.h"
#include "platform/host/instance_lock.h"
#include "platform/host/journal.h"
#include "platform/host/options.h"
#include "platform/host/run_chart.h"
#include "platform/host/run_compare.h"
#include "platform/host/run_folders.h"
#include "platform/host/run_machine.h"
#include "platform/host/run_player.h"
#include "platform/host/run_report.h"
#include "platform/host/session.h"
#include "platform/hw/emulated_pc.h"
#include "platform/kernel/config.h"
#include "platform/kernel/cp1252.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/user/system_metrics.h"
#include "platform/user/user_platform.h"
#include "platform/win16.h"
#include "platform/x11drv/x11drv.h"
#include "res/vistrum_res.h"

namespace {

constexpr int kExitBadUsage = 2;
constexpr int kExitNoPlatform = 1;
constexpr int kExitRunIncomplete = 1;
constexpr int kExitRunWithoutResult = 3;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "vistrum: %s\n", message.c_str());
    return code;
}

// Makes the folders absolute (the program may not change the current folder,
// but the paths are handed on) and the Windows directory exist.
bool prepare_folders(host::Options& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    options.program_dir = fs::absolute(options.program_dir, ec).lexically_normal().string();
    if (!fs::is_directory(options.program_dir, ec)) {
        error = host::concat({"the program directory ", options.program_dir, " is not a folder"});
        return false;
    }
    options.windows_dir = fs::absolute(options.windows_dir, ec).lexically_normal().string();
    fs::create_directories(options.windows_dir, ec);
    if (!fs::is_directory(options.windows_dir, ec)) {
        error = host::concat({"cannot make the Windows directory ", options.windows_dir});
        return false;
    }
    options.snapshot_dir = fs::absolute(options.snapshot_dir, ec).lexically_normal().string();
    if (!options.picture_dir.empty()) {
        options.picture_dir = options.snapshot_dir;
        fs::create_directories(options.picture_dir, ec);
        if (!fs::is_directory(options.picture_dir, ec)) {
            error = host::concat({"cannot make the snapshot folder ", options.picture_dir});
            return false;
        }
    }
    return true;
}

display::DirtyRect take_gdi_dirty_rect() {
    const gdi::Rect r = gdi::take_screen_dirty_rect();
    return {r.left, r.top, r.right, r.bottom};
}

bool open_platform(const host::Options& options, std::string& error) {
    kernel::set_program_dir(options.program_dir);
    kernel::set_windows_dir(options.windows_dir);
    if (!kernel::set_module_resources(VistrumResources())) {
        error = "the program's resources are damaged";
        return false;
    }
    if (!gdi::init_fonts(error)) return false;
    // The X11 driver draws into the server's pixmap of the screen; the
    // software driver into the display's framebuffer.
    const bool server_draws = options.driver == host::Driver::X11;
    if (!display::open(options.display, options.screen_width, options.screen_height, take_gdi_dirty_rect, error,
                       server_draws ? display::Store::Server : display::Store::Memory)) {
        return false;
    }
    if (server_draws) {
        if (!x11drv::open(error)) return false;
        // A reading of the timer waits for the drawing sent before it.
        hw::set_latch_hook(gdi::finish_drawing);
    } else {
        gdi::set_screen_surface(display::pixels(), display::width(), display::height(), display::stride());
    }
    user::set_screen_size(static_cast<int16_t>(options.screen_width),
                          static_cast<int16_t>(options.screen_height));
    user::set_cursor_sink(display::set_cursor);
    return true;
}

// The end of a --run, once the program has exited: the report on stdout, or
// why there is none on stderr.
int report_run(const host::RunPlayer& player, const host::Options& options, int program_code) {
    for (const std::string& warning : player.warnings()) std::fprintf(stderr, "vistrum: %s\n", warning.c_str());
    if (!player.finished()) {
        // A journal that failed has said so and ended the run: one line.
        if (host::journal_failed()) return program_code;
        const std::string why = player.failure().empty() ? "the program ended first" : player.failure();
        std::fprintf(stderr, "vistrum: the run did not finish: %s\n", why.c_str());
        return program_code != 0 ? program_code : kExitRunIncomplete;
    }
    const host::RunReport& report = player.report();
    const std::string text =
        options.json ? host::format_report_json(report) : host::format_report_table(report);
    std::fputs(text.c_str(), stdout);
    std::string error;
    if (!options.svg.empty() && !host::write_run_chart(report, options.svg, error)) {
        std::fprintf(stderr, "vistrum: %s\n", error.c_str());
        return kExitRunIncomplete;
    }
    if (program_code != 0) return program_code;
    return host::every_row_has_result(report) ? 0 : kExitRunWithoutResult;
}

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!host::parse_options(args, host::current_environment(), options, error)) {
        return fail(kExitBadUsage, error);
    }
    if (options.help) {
        std::fputs(host::usage_text().c_str(), stdout);
        return 0;
    }
    if (options.compare) return host::compare_reports(options.compare_old, options.compare_new, options.svg);
    if (!prepare_folders(options, error)) return fail(kExitBadUsage, error);
    // One copy runs per Windows directory: the user's, also when a run works
    // in a scratch copy of it.
    const std::string lock_dir = options.windows_dir;
    // Static, so that the scratch folders also go when the session ends the
    // process from inside the program's wait (std::exit).
    static host::ScratchRunFolders scratch;
    if (options.run && (!options.program_dir_given || !options.windows_dir_given)) {
        const bool ready = scratch.create(error) &&
                           (options.program_dir_given ||
                            scratch.copy_program_dir(options.program_dir, options.program_dir, error)) &&
                           (options.windows_dir_given || scratch.make_windows_dir(options.windows_dir, error));
        if (!ready) return fail(kExitRunIncomplete, error);
    }

    const auto command_line = kernel::utf8_to_cp1252(options.command_line);
    if (!command_line) {
        return fail(kExitBadUsage, "the program's command line holds characters outside Windows-1252");
    }
    host::SessionConfig session;
    session.display = options.display;
    session.snapshot_dir = options.snapshot_dir;
    if (!options.script.empty()) {
        std::vector<host::ScriptAction> script;
        if (!host::load_script(options.script, script, error) ||
            !host::check_script_points(script, options.script, options.screen_width, options.screen_height,
                                       error)) {
            return fail(kExitBadUsage, error);
        }
        session.actions = std::make_unique<host::ScriptSource>(std::move(script));
    }
    if (options.run) {
        host::RunPlayerOptions run_options;
        run_options.warmup = options.warmup && options.repeat > 1;
        run_options.picture_dir = options.picture_dir;
        // One line on a terminal, rewritten in place; nothing elsewhere.
        const bool progress = ::isatty(STDERR_FILENO) == 1;
        if (progress) {
            run_options.progress = [](const std::string& text) {
                std::fprintf(stderr, "\r\033[Kvistrum: %s", text.c_str());
                std::fflush(stderr);
            };
        }
        auto player = std::make_unique<host::RunPlayer>(options.run_benchmarks, *options.run_size, options.repeat,
                                                        host::make_user_run_screen(), std::move(run_options));
        player->set_machine(host::describe_machine(options.screen_width, options.screen_height,
                                                   options.display == display::Kind::X11 ? "x11" : "headless",
                                                   host::driver_name(options.driver),
                                                   std::vector<std::string>(argv, argv + argc)));
        const host::RunPlayer* run = player.get();
        session.actions = std::move(player);
        session.conclude = [run, &options, progress](int code) {
            if (progress) std::fputs("\r\033[K", stderr);
            return report_run(*run, options, code);
        };
    }
    if (!options.journal.empty() && !host::journal_open(options.journal.c_str())) {
        return fail(kExitBadUsage, host::concat({"cannot create the journal ", options.journal}));
    }
    host::InstanceLock lock;
    const host::InstanceLock::State state = lock.acquire(lock_dir, error);
    if (state == host::InstanceLock::State::Failed) {
        host::journal_close();
        return fail(kExitNoPlatform, error);
    }
    if (options.run && state == host::InstanceLock::State::HeldElsewhere) {
        // The program would end at once, as a second copy does: say why.
        host::journal_close();
        return fail(kExitRunIncomplete, host::concat({"another copy of the program runs with the Windows directory ",
                                                      lock_dir}));
    }
    if (!open_platform(options, error)) {
        host::journal_close();
        x11drv::close();
        display::close();
        return fail(kExitNoPlatform, error);
    }
    host::start_session(std::move(session));

    const HINSTANCE instance = kernel::program_instance();
    // Another copy runs with this Windows directory: the program sees a
    // previous instance, as the second copy of a Windows program does.
    const HINSTANCE previous = state == host::InstanceLock::State::HeldElsewhere ? instance : 0;

    std::vector<char> cmdline(command_line->begin(), command_line->end());
    cmdline.push_back('\0');
    const int16_t code = WinMain(instance, previous, cmdline.data(), SW_SHOWNORMAL);
    return host::finish_program(code);
}
