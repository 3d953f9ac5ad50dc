/*
 * Computes a mesh's bounding box on demand and caches it by content version.
 */
#include "engine/render/mesh.hpp"

#include <glm/common.hpp>

namespace engine::render {

const Box& Mesh::Bounds() const {
    if (boundsVersion_ == version_) return bounds_;
    bounds_ = {};
    // Starting at a vertex keeps the origin out of the box.
    if (!data_.positions.empty()) bounds_ = {data_.positions.front(), data_.positions.front()};
    for (const glm::vec3& p : data_.positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
    boundsVersion_ = version_;
    return bounds_;
}

}  // namespace engine::render
