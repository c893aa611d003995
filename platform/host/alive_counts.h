// What the program still holds at exit, by kind, for the journal's exit event.
#pragma once

#include <string>

namespace host {

// {"windows":N,"dcs":N,"gdi":N,"local":N,"global":N,"files":N}
std::string alive_counts_json();

}  // namespace host
