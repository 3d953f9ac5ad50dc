/*
 * Numbers content from one atomic counter, starting at 1, across threads.
 */
#include "engine/render/gpu_handle.hpp"

#include <atomic>

namespace engine::render {

std::uint64_t NewContentVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace engine::render
