// Reads a compiled accelerator table.
#include "platform/kernel/resource_reader.h"
#include "platform/kernel/resource_templates.h"

namespace kernel {

Parsed<std::vector<Accelerator>> parse_accelerator_table(std::span<const uint8_t> bytes) {
    ResourceReader reader(bytes);
    std::vector<Accelerator> table;
    bool last = false;
    // Ends only at an entry marked kAccelLast or at a failure, so a table must hold at least one
    // entry.
    while (reader.ok() && !last) {
        const uint8_t flags = reader.byte("accelerator flags");
        Accelerator entry;
        entry.flags = static_cast<uint8_t>(flags & ~kAccelLast);
        entry.key = reader.word("accelerator key");
        entry.id = reader.word("accelerator id");
        // Checked only after good reads, so that a truncated entry is not reported as one with
        // unknown flags.
        if (reader.ok() && (flags & ~kAccelKnownFlags) != 0) reader.fail("unknown accelerator flags");
        last = (flags & kAccelLast) != 0;
        // The last entry is kept too: its mark ends the loop only after this push.
        if (reader.ok()) table.push_back(entry);
    }
    if (reader.ok() && !reader.at_end()) reader.fail("bytes after the last accelerator");
    if (!reader.ok()) return Parsed<std::vector<Accelerator>>::failure(reader.error());
    return table;
}

}  // namespace kernel
