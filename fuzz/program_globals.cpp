// The one global of the shell that the utility routines read (the paths
// start from the module's file name). The fuzz targets run no shell, so
// the instance is set from the kernel when the platform is set up.
#include "app/globals.h"

HINSTANCE AppInstance;
