// The program's compiled resources (res/vistrum.rc, compiled at build time by
// vistrum_rc). The host hands them to the kernel at start:
//   kernel::set_module_resources(VistrumResources());
#pragma once

#include "platform/kernel/resource_format.h"

const kernel::ResourceImage& VistrumResources();
