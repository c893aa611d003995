#include "platform/host/alive_counts.h"

#include "platform/gdi/dc_seam.h"
#include "platform/host/concat.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/user/user_platform.h"

namespace host {

std::string alive_counts_json() {
    const struct {
        const char* name;
        long long count;
    } counts[] = {
        {"windows", static_cast<long long>(user::live_window_count())},
        {"dcs", static_cast<long long>(gdi::live_dc_count())},
        {"gdi", static_cast<long long>(gdi::live_object_count())},
        {"local", static_cast<long long>(kernel::handle_count(kernel::HandleKind::LocalMemory))},
        {"global", static_cast<long long>(kernel::handle_count(kernel::HandleKind::GlobalMemory))},
        {"files", static_cast<long long>(kernel::open_file_count())},
    };
    std::string json = "{";
    for (const auto& c : counts) {
        if (json.size() > 1) json += ',';
        json += concat({"\"", c.name, "\":", std::to_string(c.count)});
    }
    json += '}';
    return json;
}

}  // namespace host
