#pragma once
// The smaller pictures of a texture's mipmap chain, made on the CPU: each level halves the
// one above by sampling it between pixels, as a linear blit does (2 x 2 averages where the
// size is even). A software GL driver generating them itself compiles a
// blit for each format at every start, which costs more than the averaging.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

// The size of the level below one of `size` (halved, at least 1 x 1).
glm::ivec2 HalfSize(glm::ivec2 size);

// The level below `pixels` (`size` pixels of `channels` bytes each, row by row).
std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, glm::ivec2 size, int channels);

}  // namespace engine::render
