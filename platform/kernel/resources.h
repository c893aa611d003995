// The module's resources: the compiled image the host hands over at start,
// and the finder that USER, GDI and the KERNEL calls (FindResource,
// LoadResource, LoadString, ...) look resources up with.
#pragma once

#include <cstdint>
#include <span>

#include "platform/api/types.h"
#include "platform/kernel/resource_format.h"

namespace kernel {

// Makes `image` the program's resources; the image must outlive every use
// (the compiled image is static data). Handles found or loaded from an
// earlier image are destroyed. False, and no resources, when an entry lies
// outside the data.
bool set_module_resources(const ResourceImage& image);

// The bytes of a resource, or an empty span when there is none. `type` and
// `name` are a MAKEINTRESOURCE id, a "#123" string or a name, which is
// matched without regard to case. No compiled resource is empty.
std::span<const uint8_t> find_resource(LPCSTR type, LPCSTR name);

}  // namespace kernel
