#include "engine/core/allocator_settings.hpp"

#include <cstdlib>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// Blocks are handed through this, so the compiler cannot leave out the allocations.
void* volatile keep = nullptr;

void* Allocate(std::size_t bytes) {
    keep = std::malloc(bytes);
    return keep;
}

// A large block freed must not make the next, smaller large block come from the heap (which
// the C library does by default, keeping the heap grown): it still gets pages of its own.
TEST(AllocatorSettings, ALargeBlockAfterALargerOneFreedStillGetsItsOwnPages) {
#if defined(__GLIBC__)
    KeepLargeBlocksApart();
    void* larger = Allocate(4 << 20);
    ASSERT_NE(larger, nullptr);
    std::free(larger);
    const auto before = mallinfo2().hblks;
    void* large = Allocate(1 << 20);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(mallinfo2().hblks, before + 1);
    std::free(large);
#else
    GTEST_SKIP() << "the C library's allocator has no such setting";
#endif
}

}  // namespace
}  // namespace engine
