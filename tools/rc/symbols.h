// The symbolic names a resource script may use: window, dialog and control
// styles (WS_, DS_, SS_, BS_, ES_, CBS_, LBS_, SBS_), virtual keys (VK_) and
// the dialog command ids (IDOK, IDCANCEL, ...). The numbers are those of
// Windows 3.0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<uint32_t> style_constant(std::string_view name);
std::optional<uint16_t> virtual_key(std::string_view name);
std::optional<uint16_t> command_id_constant(std::string_view name);

}  // namespace rc
