// The program's one view of the platform: the Windows 3.0 API it is written
// against, and the PC hardware it reads its clock from.
#pragma once

#include "platform/api/types.h"
#include "platform/api/kernel.h"
#include "platform/api/hw.h"
#include "platform/api/gdi.h"
#include "platform/api/user.h"
#include "platform/api/dialog.h"
