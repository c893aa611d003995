// Tables indexed by a 16-bit handle are committed as the program starts, as
// a fixed table is: a handle made for the first time is then a store, not a
// wait for the kernel to fault in a zeroed page. A dialog of 77 controls
// makes about 200 fresh handles, a page or more of each such table.
#pragma once

#include <cstddef>

namespace kernel {

// Has the kernel back every page that [start, start + bytes) touches now;
// the contents stay as they are.
void commit_pages(void* start, std::size_t bytes);

}  // namespace kernel
