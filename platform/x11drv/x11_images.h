// The shared memory segment that images to and from the server go
// through where the server can attach it (x11_images.cpp).
#pragma once

namespace x11drv {

// Tries to attach a segment of the screen's size; images go over the
// connection when that fails or VISTRUM_X11_SHM=0.
void open_shared_images();
void close_shared_images();
bool shared_images_attached();

}  // namespace x11drv
