// Parsed dialog templates by their bytes. A program opens the same dialog
// again and again (the dialog box benchmark opens its test dialog ten times
// in a row), so DialogBox keeps the parse of the last few templates and
// takes it again when the template's bytes are the same. The bytes are
// compared whole each time, so a template that changed is parsed anew.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/kernel/resource_templates.h"

namespace dialog {

// The parsed template, or nullptr when the bytes are no valid template.
// The result stays valid however many templates are parsed after it.
std::shared_ptr<const kernel::DialogTemplate> parsed_template(std::span<const uint8_t> bytes);

}  // namespace dialog
