// Reads a compiled menu template into a tree of items.
#include "platform/kernel/resource_reader.h"
#include "platform/kernel/resource_templates.h"

namespace kernel {
namespace {

// Reads the items of one level up to and including the one marked kMenuEnd.
void read_menu_level(ResourceReader& reader, std::vector<MenuItem>& items, int depth) {
    // The bar is depth 0, so eight popup levels below it pass and a ninth fails before its items
    // are read.
    if (depth > kMenuMaxDepth) {
        reader.fail("menu popups nested deeper than " + std::to_string(kMenuMaxDepth));
        return;
    }
    while (reader.ok()) {
        MenuItem item;
        const uint16_t flags = reader.word("menu item flags");
        if ((flags & ~kMenuKnownFlags) != 0) {
            reader.fail("unknown menu item flags");
            return;
        }
        // The end mark stays in the local flags for the test below; in the tree the vector's size
        // marks the end.
        item.flags = static_cast<uint16_t>(flags & ~kMenuEnd);
        if (!item.is_popup()) item.id = reader.word("menu item id");
        item.text = reader.string("menu item text");
        // The popup's whole level is consumed here, so the end test below must use this item's own
        // flags, not those of its last child.
        if (item.is_popup()) read_menu_level(reader, item.items, depth + 1);
        if (!reader.ok()) return;
        items.push_back(std::move(item));
        if ((flags & kMenuEnd) != 0) return;
    }
}

}  // namespace

Parsed<MenuTemplate> parse_menu_template(std::span<const uint8_t> bytes) {
    ResourceReader reader(bytes);
    const uint16_t version = reader.word("menu header");
    const uint16_t header_size = reader.word("menu header");
    if (reader.ok() && version != 0) reader.fail("unknown menu template version");
    reader.bytes(header_size, "menu header");
    MenuTemplate menu;
    // A level needs at least one item: bytes that stop after the header fail as truncated flags
    // instead of giving an empty menu.
    read_menu_level(reader, menu.items, 0);
    if (reader.ok() && !reader.at_end()) reader.fail("bytes after the end of the menu");
    if (!reader.ok()) return Parsed<MenuTemplate>::failure(reader.error());
    return menu;
}

}  // namespace kernel
