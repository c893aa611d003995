// The cache of parsed dialog templates: a short list, the most recent first.
#include "platform/dialog/template_cache.h"

#include <algorithm>
#include <vector>

namespace dialog {
namespace {

constexpr std::size_t kKept = 8;

struct Entry {
    std::vector<uint8_t> bytes;
    std::shared_ptr<const kernel::DialogTemplate> parsed;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

std::shared_ptr<const kernel::DialogTemplate> parsed_template(std::span<const uint8_t> bytes) {
    std::vector<Entry>& list = entries();
    // Compares the contents, not the address, so the same template at another place in memory is
    // found too.
    const auto same = [bytes](const Entry& entry) { return std::ranges::equal(entry.bytes, bytes); };
    if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) {
        // With A, B, C in the list, a hit on C gives C, A, B.
        std::rotate(list.begin(), it, it + 1);  // the most recent first
        return list.front().parsed;
    }
    kernel::Parsed<kernel::DialogTemplate> parsed = kernel::parse_dialog_template(bytes);
    // A failed parse is not kept, so the same bytes are parsed again next time.
    if (!parsed) return nullptr;
    auto shared = std::make_shared<const kernel::DialogTemplate>(std::move(parsed.value()));
    // Drops the least recently used entry; its template lives on while a caller still holds the
    // pointer.
    if (list.size() == kKept) list.pop_back();
    list.insert(list.begin(), Entry{std::vector<uint8_t>(bytes.begin(), bytes.end()), shared});
    return shared;
}

}  // namespace dialog
