#pragma once
// Chooses the first window size: the wanted size, shrunk with its shape kept until it fits
// inside the display's usable area with a margin for the window frame.
#include "engine/platform/platform.hpp"

namespace engine::platform {

// The wanted size when it fits in 90% of `usable` each way; otherwise the largest size of
// the same shape that does. An empty usable area leaves the wanted size unchanged.
Size FitWindowToDisplay(Size wanted, Size usable);

}  // namespace engine::platform
