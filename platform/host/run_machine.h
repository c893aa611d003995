// What the report says about where it was made: the program's version and
// build, the processor, the screen and the display, the time and the
// command line.
#pragma once

#include <string>
#include <vector>

#include "platform/host/run_report.h"

namespace host {

RunMachine describe_machine(int screen_width, int screen_height, const std::string& display,
                            const std::string& driver, std::vector<std::string> command_line);

}  // namespace host
