#pragma once
// How the C library's allocator treats large blocks, set once at the start of the program.

namespace engine {

// Blocks of 128 KiB and more (pictures, meshes, sound clips, the GL driver's buffers) get
// pages of their own, given back to the system when freed. Without this the C library raises
// that bound to the largest block freed so far, and large blocks freed while a scene is built
// stay held in the heap for the rest of the run. Does nothing where the allocator has no
// such setting.
void KeepLargeBlocksApart();

}  // namespace engine
