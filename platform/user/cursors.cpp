// LoadCursor, LoadIcon, SetCursor, DrawIcon and the cursor sink.
#include "platform/user/cursors.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/api/gdi.h"
#include "platform/api/kernel.h"
#include "platform/kernel/resources.h"
#include "platform/user/journal_events.h"
#include "platform/user/system_images.h"
#include "platform/user/user_platform.h"

namespace user {
namespace {

// Turns cursor and icon names into cached image handles, tracks the current cursor and passes its
// pixels to an optional display sink. With a non-zero instance the loaders try the program's
// resources first and then fall back to the system images, which are found by number. System
// images are created as permanent handles, while program images sit in a map of their own that
// release_program_images empties. SetCursor journals and redraws only when the cursor really
// changes.
struct ImageCache {
    std::map<uint16_t, HCURSOR> system_cursors;
    std::map<uint16_t, HICON> system_icons;
    std::map<std::string, HANDLE> program;  // by type letter and upper-case name
    HCURSOR current = 0;
    bool current_known = false;
    CursorSink sink = nullptr;
};

ImageCache& cache() {
    static auto* images = new ImageCache();  // lives until exit
    return *images;
}

// The leading letter keeps a cursor and an icon of the same name apart, and release_program_images
// reads it back to learn the handle kind. Cursor number 5 becomes "C#5" and cursor "hand" becomes
// "CHAND". Only a to z are folded; other bytes stay as they are.
std::string resource_key(char type, LPCSTR name) {
    std::string key(1, type);
    if (IS_INTRESOURCE(name)) {
        key += '#';
        key += std::to_string(reinterpret_cast<uintptr_t>(name));
        return key;
    }
    for (const char* p = name; *p != '\0'; ++p) key += (*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 32) : *p;
    return key;
}

// Keeps the caller's letter case, unlike resource_key, because this text is for the journal and
// not for lookup.
std::string journal_name(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return name;
    std::string text = "#";
    text += std::to_string(reinterpret_cast<uintptr_t>(name));
    return text;
}

template <class Object>
HANDLE make_image(const kernel::IconImage& image, std::string name, bool permanent) {
    auto object = std::make_unique<Object>();
    object->image = image;
    object->name = std::move(name);
    return kernel::handle_create(Object::kKind, std::move(object), permanent);
}

template <class Object>
HANDLE load_system(std::map<uint16_t, HANDLE>& table, uint16_t id) {
    auto it = table.find(id);
    // A cached handle counts only while it still finds an image; otherwise the image is made again
    // and the entry overwritten.
    if (it != table.end() && find_image(it->second) != nullptr) return it->second;
    std::optional<SystemImage> made = Object::kKind == kernel::HandleKind::Cursor ? system_cursor_image(id)
                                                                                  : system_icon_image(id);
    if (!made) return 0;
    HANDLE handle = make_image<Object>(made->image, made->name, true);
    table[id] = handle;
    return handle;
}

template <class Object>
HANDLE load_program(LPCSTR type, char letter, LPCSTR name) {
    std::string key = resource_key(letter, name);
    auto it = cache().program.find(key);
    if (it != cache().program.end() && find_image(it->second) != nullptr) return it->second;
    std::span<const uint8_t> bytes = kernel::find_resource(type, name);
    if (bytes.empty()) return 0;
    kernel::Parsed<kernel::IconImage> parsed =
        Object::kKind == kernel::HandleKind::Cursor ? kernel::parse_cursor(bytes) : kernel::parse_icon(bytes);
    // Failures are not cached, so a later call with the same name searches again.
    if (!parsed) return 0;
    HANDLE handle = make_image<Object>(*parsed, journal_name(name), false);
    if (handle != 0) cache().program[key] = handle;
    return handle;
}

// String names have no system number and give 0.
uint16_t system_id(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return 0;
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
}

void show_on_display(const ImageObject* image) {
    CursorSink sink = cache().sink;
    if (sink == nullptr) return;
    if (image == nullptr) {
        // No cursor: a fully transparent one.
        std::vector<uint32_t> colours(32 * 32, 0);
        std::vector<uint8_t> none(32 * 32, 0);
        sink(colours.data(), none.data(), none.data(), 32, 32, 0, 0);
        return;
    }
    const kernel::IconImage& img = image->image;
    std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
    std::vector<uint8_t> shown(count), inverted(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Mask and colour together give three cases: mask 0 shows the colour, mask set with a
        // non-zero colour inverts the screen, and mask set with colour 0 leaves it alone. No pixel
        // is both shown and inverted.
        shown[i] = img.masks[i] == 0 ? 1 : 0;
        inverted[i] = img.masks[i] != 0 && img.colours[i] != 0 ? 1 : 0;
    }
    sink(img.colours.data(), shown.data(), inverted.data(), img.width, img.height, img.hot_x, img.hot_y);
}

HCURSOR current_cursor() {
    ImageCache& c = cache();
    // The flag is needed because 0 is a valid current cursor, meaning none, and so cannot also
    // mean "not chosen yet". The first read settles on the system arrow.
    if (!c.current_known) {
        c.current = LoadCursor(0, IDC_ARROW);
        c.current_known = true;
    }
    return c.current;
}

}  // namespace

// Accepts either kind of handle, so DrawIcon can draw a cursor as well as an icon.
const ImageObject* find_image(HANDLE handle) {
    if (auto* cursor = kernel::handle_get<CursorObject>(handle)) return cursor;
    return kernel::handle_get<IconObject>(handle);
}

void release_program_images() {
    for (auto& [key, handle] : cache().program) {
        kernel::handle_destroy(handle, key[0] == 'C' ? kernel::HandleKind::Cursor : kernel::HandleKind::Icon);
    }
    cache().program.clear();
    // The current cursor may be one of the images just destroyed, so the system arrow takes over.
    // This also replaces any other system cursor that was in use.
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    if (cache().current != arrow) SetCursor(arrow);
}

void set_cursor_sink(CursorSink sink) {
    cache().sink = sink;
    // Shows the current cursor at once, so a new sink need not wait for the next change. With a
    // null sink this does nothing.
    show_on_display(find_image(current_cursor()));
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (lpCursorName == nullptr) return 0;
    if (hInstance != 0) {
        HCURSOR handle = user::load_program<user::CursorObject>(RT_CURSOR, 'C', lpCursorName);
        if (handle != 0) return handle;
    }
    return user::load_system<user::CursorObject>(user::cache().system_cursors, user::system_id(lpCursorName));
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (lpIconName == nullptr) return 0;
    if (hInstance != 0) {
        HICON handle = user::load_program<user::IconObject>(RT_ICON, 'I', lpIconName);
        if (handle != 0) return handle;
    }
    return user::load_system<user::IconObject>(user::cache().system_icons, user::system_id(lpIconName));
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR previous = user::current_cursor();
    // An icon or a stale handle is refused and the cursor stays as it is; 0 is let through and
    // hides the cursor.
    if (hCursor != 0 && kernel::handle_get<user::CursorObject>(hCursor) == nullptr) return previous;
    if (hCursor == previous) return previous;
    user::cache().current = hCursor;
    const user::ImageObject* image = user::find_image(hCursor);
    user::journal_cursor(image != nullptr ? image->name.c_str() : "none");
    user::show_on_display(image);
    return previous;
}

HCURSOR GetCursor(void) { return user::current_cursor(); }

BOOL DrawIcon(HDC hDC, int16_t X, int16_t Y, HICON hIcon) {
    const user::ImageObject* object = user::find_image(hIcon);
    if (object == nullptr) return FALSE;
    const kernel::IconImage& image = object->image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
            uint32_t colour = image.colours[i];
            auto px = static_cast<int16_t>(X + x);
            auto py = static_cast<int16_t>(Y + y);
            if (image.masks[i] == 0) {
                // Stored colours have red in the high byte and COLORREF has it in the low one, so
                // the channels are taken apart: 0x00FF8000 gives RGB(255, 128, 0), which is
                // 0x000080FF.
                SetPixel(hDC, px, py, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
            } else if (colour != 0) {
                COLORREF below = GetPixel(hDC, px, py);
                // The XOR flips all three channels, so 0x00123456 becomes 0x00EDCBA9. GetPixel
                // returns CLR_INVALID outside the clipping region, where there is no colour to
                // invert.
                if (below != CLR_INVALID) SetPixel(hDC, px, py, below ^ 0x00FFFFFF);
            }
        }
    }
    return TRUE;
}
