/*
 * Takes a snapshot of the live windows, device contexts, GDI objects, memory handles and open
 * files, and turns it into one flat JSON object. Counting asks the user, gdi and kernel layers
 * afresh on every call, while the formatting uses only the snapshot passed in, so the two can run
 * at different times.
 */
#include "platform/host/alive_counts.h"

#include "platform/gdi/dc_seam.h"
#include "platform/host/concat.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/user/user_platform.h"

namespace host {

AliveCounts count_alive() {
    AliveCounts counts;
    counts.windows = static_cast<long long>(user::live_window_count());
    counts.dcs = static_cast<long long>(gdi::live_dc_count());
    counts.gdi = static_cast<long long>(gdi::live_object_count());
    counts.local = static_cast<long long>(kernel::handle_count(kernel::HandleKind::LocalMemory));
    counts.global = static_cast<long long>(kernel::handle_count(kernel::HandleKind::GlobalMemory));
    counts.files = static_cast<long long>(kernel::open_file_count());
    return counts;
}

std::string alive_counts_json(const AliveCounts& counts) {
    // The order here is the order in the output, and the names go out unescaped.
    const struct {
        const char* name;
        long long count;
    } fields[] = {
        {"windows", counts.windows}, {"dcs", counts.dcs},       {"gdi", counts.gdi},
        {"local", counts.local},     {"global", counts.global}, {"files", counts.files},
    };
    std::string json = "{";
    for (const auto& f : fields) {
        // A length of 1 means only the brace is there, so the first member gets no comma.
        if (json.size() > 1) json += ',';
        json += concat({"\"", f.name, "\":", std::to_string(f.count)});
    }
    json += '}';
    return json;
}

}  // namespace host
