// Cursors and icons behind handles: the system's (permanent) and the
// program's (loaded once per resource name, freed at program end), the
// current cursor, and the hook that shows it on a real display.
#pragma once

#include <string>

#include "platform/api/user.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/resource_templates.h"

namespace user {

struct ImageObject : kernel::HandleObject {
    kernel::IconImage image;
    std::string name;  // the journal's name
};

struct CursorObject final : ImageObject {
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Cursor;
};

struct IconObject final : ImageObject {
    static constexpr kernel::HandleKind kKind = kernel::HandleKind::Icon;
};

// The image behind a cursor or an icon handle, or nullptr.
const ImageObject* find_image(HANDLE handle);

// Frees the program's cursors and icons and shows the arrow again.
void release_program_images();

}  // namespace user
