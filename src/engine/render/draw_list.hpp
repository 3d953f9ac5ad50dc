#pragma once
// One frame's worth of drawing: the cameras, the items and the light. The owner
// of the scene fills it each frame and hands it to Renderer::RenderFrame; meshes
// and materials must outlive that call.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/lighting.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine::render {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
    int layer = 0;         // drawn by cameras whose culling mask has this bit
    int sortingOrder = 0;  // lower first; among blended items of one order, farthest first
};

struct DrawList {
    std::vector<Camera> cameras;
    std::vector<DrawItem> items;
    Lighting lighting;

    void Clear() {
        cameras.clear();
        items.clear();
    }
};

}  // namespace engine::render
