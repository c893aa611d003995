// Test helpers: the program's compiled resources installed in the kernel, and
// each kind read back with the kernel's readers.
#pragma once

#include <gtest/gtest.h>

#include "platform/api/kernel.h"
#include "platform/kernel/resource_templates.h"
#include "platform/kernel/resources.h"
#include "res/vistrum_res.h"

namespace rc_test {

inline void install_program_resources() { ASSERT_TRUE(kernel::set_module_resources(VistrumResources())); }

inline std::span<const uint8_t> program_resource(LPCSTR type, const char* name) {
    install_program_resources();
    return kernel::find_resource(type, name);
}

inline kernel::DialogTemplate program_dialog(const char* name) {
    const std::span<const uint8_t> bytes = program_resource(RT_DIALOG, name);
    EXPECT_FALSE(bytes.empty()) << name;
    kernel::Parsed<kernel::DialogTemplate> dialog = kernel::parse_dialog_template(bytes);
    EXPECT_TRUE(dialog) << name << ": " << dialog.error();
    return dialog ? *dialog : kernel::DialogTemplate{};
}

}  // namespace rc_test
