// The module's resource directory and the KERNEL resource calls.
//
// FindResource hands out one permanent handle per directory entry, as the
// resource table of a Windows 3.0 module is never freed. LoadResource makes a
// counted handle holding a writable copy of the bytes (a loaded resource is a
// memory block the program may write to); loading it again gives the same
// handle and counts one more use, and FreeResource drops one use, freeing the
// copy with the last.
#include "platform/kernel/resources.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/api/kernel.h"
#include "platform/kernel/handles.h"

namespace kernel {
namespace {

struct ResourceObject : HandleObject {
    static constexpr HandleKind kKind = HandleKind::Resource;
    std::size_t entry = 0;
    bool loaded = false;          // a LoadResource handle, not a FindResource one
    std::vector<uint8_t> bytes;   // the loaded copy
};

struct EntryHandles {
    HANDLE info = 0;
    HANDLE loaded = 0;
    unsigned uses = 0;
};

struct ModuleResources {
    const ResourceImage* image = nullptr;
    std::vector<EntryHandles> handles;  // parallel to image->entries
};

ModuleResources& module() {
    static ModuleResources* instance = new ModuleResources();  // lives until exit
    return *instance;
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

// A resource name or type as the caller gives it: an id, or a string.
struct Key {
    std::optional<uint16_t> id;
    std::string_view name;
};

// "#123" names the id 123, as in Windows; any other string is a name.
std::optional<Key> make_key(LPCSTR text) {
    if (IS_INTRESOURCE(text)) {
        const auto id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(text));
        if (id == 0) return std::nullopt;
        return Key{id, {}};
    }
    std::string_view name(text);
    if (name.size() > 1 && name.size() <= 6 && name[0] == '#') {
        unsigned value = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return Key{std::nullopt, name};
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 0xFFFF) return std::nullopt;
        return Key{static_cast<uint16_t>(value), {}};
    }
    if (name.empty()) return std::nullopt;
    return Key{std::nullopt, name};
}

bool entry_matches(const ResourceEntry& entry, const Key& type, const Key& name) {
    if (!type.id || static_cast<uint16_t>(entry.type) != *type.id) return false;  // types are ids
    if (name.id) return entry.name == nullptr && entry.id == *name.id;
    return entry.name != nullptr && equal_ignoring_case(entry.name, name.name);
}

std::optional<std::size_t> find_entry(LPCSTR type, LPCSTR name) {
    const ModuleResources& resources = module();
    if (resources.image == nullptr || type == nullptr || name == nullptr) return std::nullopt;
    const std::optional<Key> type_key = make_key(type);
    const std::optional<Key> name_key = make_key(name);
    if (!type_key || !name_key) return std::nullopt;
    const std::span<const ResourceEntry> entries = resources.image->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entry_matches(entries[i], *type_key, *name_key)) return i;
    }
    return std::nullopt;
}

std::span<const uint8_t> entry_bytes(std::size_t index) {
    const ResourceImage& image = *module().image;
    const ResourceEntry& entry = image.entries[index];
    return image.data.subspan(entry.offset, entry.size);
}

bool is_instance(HINSTANCE instance) { return handle_kind(instance) == HandleKind::Instance; }

ResourceObject* resource_object(HANDLE handle, bool loaded) {
    ResourceObject* object = handle_get<ResourceObject>(handle);
    return (object != nullptr && object->loaded == loaded) ? object : nullptr;
}

void destroy_handles() {
    for (EntryHandles& handles : module().handles) {
        if (handles.loaded != 0) handle_destroy(handles.loaded, HandleKind::Resource);
        if (handles.info != 0) handle_destroy(handles.info, HandleKind::Resource);
    }
    module().handles.clear();
}

}  // namespace

bool set_module_resources(const ResourceImage& image) {
    destroy_handles();
    module().image = nullptr;
    for (const ResourceEntry& entry : image.entries) {
        if (entry.offset > image.data.size() || entry.size > image.data.size() - entry.offset) return false;
    }
    module().image = &image;
    module().handles.resize(image.entries.size());
    return true;
}

std::span<const uint8_t> find_resource(LPCSTR type, LPCSTR name) {
    const std::optional<std::size_t> index = find_entry(type, name);
    return index ? entry_bytes(*index) : std::span<const uint8_t>{};
}

}  // namespace kernel

using kernel::HandleKind;

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType) {
    if (!kernel::is_instance(hInstance)) return 0;
    const std::optional<std::size_t> index = kernel::find_entry(lpType, lpName);
    if (!index) return 0;
    kernel::EntryHandles& handles = kernel::module().handles[*index];
    if (handles.info == 0) {
        auto object = std::make_unique<kernel::ResourceObject>();
        object->entry = *index;
        handles.info = kernel::handle_create(HandleKind::Resource, std::move(object), true);
    }
    return handles.info;
}

HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo) {
    if (!kernel::is_instance(hInstance)) return 0;
    const kernel::ResourceObject* info = kernel::resource_object(hResInfo, false);
    if (info == nullptr) return 0;
    kernel::EntryHandles& handles = kernel::module().handles[info->entry];
    if (handles.loaded == 0) {
        auto object = std::make_unique<kernel::ResourceObject>();
        object->entry = info->entry;
        object->loaded = true;
        const std::span<const uint8_t> bytes = kernel::entry_bytes(info->entry);
        object->bytes.assign(bytes.begin(), bytes.end());
        handles.loaded = kernel::handle_create(HandleKind::Resource, std::move(object));
        if (handles.loaded == 0) return 0;
    }
    ++handles.uses;
    return handles.loaded;
}

void* LockResource(HGLOBAL hResData) {
    kernel::ResourceObject* loaded = kernel::resource_object(hResData, true);
    return loaded != nullptr ? loaded->bytes.data() : nullptr;
}

// As in Windows: 0 when the resource was freed (or one use of it dropped),
// nonzero for a handle that is not a loaded resource.
BOOL FreeResource(HGLOBAL hResData) {
    const kernel::ResourceObject* loaded = kernel::resource_object(hResData, true);
    if (loaded == nullptr) return TRUE;
    kernel::EntryHandles& handles = kernel::module().handles[loaded->entry];
    if (--handles.uses == 0) {
        kernel::handle_destroy(handles.loaded, HandleKind::Resource);
        handles.loaded = 0;
    }
    return FALSE;
}

DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo) {
    if (!kernel::is_instance(hInstance)) return 0;
    const kernel::ResourceObject* info = kernel::resource_object(hResInfo, false);
    return info != nullptr ? kernel::module().image->entries[info->entry].size : 0;
}

// Copies string wID (at most nBufferMax - 1 bytes and a zero) and returns the
// bytes copied; a missing string gives an empty buffer and 0.
int16_t LoadString(HINSTANCE hInstance, UINT wID, LPSTR lpBuffer, int16_t nBufferMax) {
    if (lpBuffer == nullptr || nBufferMax <= 0) return 0;
    lpBuffer[0] = '\0';
    if (!kernel::is_instance(hInstance)) return 0;
    const std::span<const uint8_t> block =
        kernel::find_resource(RT_STRING, MAKEINTRESOURCE(kernel::string_block_id(wID)));
    // Walk to the string's slot; a block that ends early has no such string.
    std::size_t offset = 0;
    for (unsigned slot = 0; slot < wID % kernel::kStringsPerBlock; ++slot) {
        if (offset >= block.size()) return 0;
        offset += 1 + block[offset];
    }
    if (offset >= block.size()) return 0;
    const std::size_t length = block[offset];
    if (length > block.size() - offset - 1) return 0;
    const std::size_t copied = std::min<std::size_t>(length, static_cast<std::size_t>(nBufferMax) - 1);
    std::copy_n(block.data() + offset + 1, copied, lpBuffer);
    lpBuffer[copied] = '\0';
    return static_cast<int16_t>(copied);
}
