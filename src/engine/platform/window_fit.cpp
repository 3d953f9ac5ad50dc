/*
 * Scales a window size down, never up, by one factor for both sides.
 */
#include "engine/platform/window_fit.hpp"

#include <algorithm>

namespace engine::platform {

Size FitWindowToDisplay(Size wanted, Size usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) {
        return wanted;
    }
    constexpr double kMargin = 0.9;
    // Wanted 768x1024 on usable 1920x1000: min(1, 2.25, 0.879) gives 675x900.
    const double scale = std::min({1.0, kMargin * usable.width / wanted.width,
                                   kMargin * usable.height / wanted.height});
    // Truncation could reach 0 for very thin shapes.
    return {std::max(1, static_cast<int>(wanted.width * scale)),
            std::max(1, static_cast<int>(wanted.height * scale))};
}

}  // namespace engine::platform
