/*
 * Turns a camera's world matrix and lens settings into view and projection matrices, and converts
 * points between world and screen. The constructor derives everything once from the camera and
 * target size, and the conversions only read those results. Screen points carry pixels in x and y
 * and the distance along the camera's forward axis in z, so the two conversions share one
 * convention.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {
namespace {

// Normalises each axis so that scale on the camera's object cannot stretch the view: an axis of
// (0, 0, 2) becomes (0, 0, 1). Position is kept.
glm::mat4 WithoutScale(const glm::mat4& world) {
    glm::mat4 rigid = world;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(world[axis]);
        const float length = glm::length(column);
        rigid[axis] = glm::vec4(length > 0.0f ? column / length : column, 0.0f);
    }
    rigid[3] = glm::vec4(glm::vec3(world[3]), 1.0f);
    return rigid;
}

}  // namespace

glm::mat4 ViewMatrix(const glm::mat4& cameraWorld) {
    // The camera looks along its own +Z, while glm's projections expect to look along -Z, so z is
    // negated after the inverse.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(WithoutScale(cameraWorld));
}

CameraView::CameraView(const Camera& camera, glm::ivec2 targetSize) : camera_(camera) {
    const glm::vec2 size(std::max(targetSize.x, 1), std::max(targetSize.y, 1));
    viewport_ = {camera.viewport.x * size.x, camera.viewport.y * size.y, camera.viewport.width * size.x,
                 camera.viewport.height * size.y};
    // Without an explicit aspect the viewport's pixels decide: half the width of an 800x600 target
    // is 400x600, about 0.67.
    aspect_ = camera.aspect > 0.0f ? camera.aspect
                                   : std::max(viewport_.width, 1.0f) / std::max(viewport_.height, 1.0f);
    world_ = WithoutScale(camera.world);
    view_ = ViewMatrix(camera.world);
    if (Orthographic()) {
        const float h = camera.orthographicSize;
        projection_ = glm::ortho(-h * aspect_, h * aspect_, -h, h, camera.nearClip, camera.farClip);
    } else {
        projection_ = glm::perspective(glm::radians(camera.fieldOfView), aspect_, camera.nearClip, camera.farClip);
    }
    viewProjection_ = projection_ * view_;
    position_ = glm::vec3(world_[3]);
    forward_ = glm::vec3(world_[2]);
}

// View space has negative z ahead of the camera, so the negation makes points in front positive.
float CameraView::Depth(const glm::vec3& world) const { return -(view_ * glm::vec4(world, 1.0f)).z; }

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    // Keeps a point in the camera's plane from dividing by zero.
    const glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f);
    return {viewport_.x + (ndc.x * 0.5f + 0.5f) * viewport_.width,
            viewport_.y + (ndc.y * 0.5f + 0.5f) * viewport_.height, Depth(world)};
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc((screen.x - viewport_.x) / viewport_.width * 2.0f - 1.0f,
                        (screen.y - viewport_.y) / viewport_.height * 2.0f - 1.0f);
    // Half the visible height at that distance.
    const float halfHeight = Orthographic() ? camera_.orthographicSize
                                            : screen.z * std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    // With a 90 degree field of view, aspect 2 and depth 10, halfHeight is 10, so ndc (0.5, 0)
    // gives eye (10, 0, -10).
    const glm::vec4 eye(ndc.x * halfHeight * aspect_, ndc.y * halfHeight, -screen.z, 1.0f);
    return glm::vec3(glm::inverse(view_) * eye);
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
    // Two points one unit of depth apart give the direction for both projections: parallel rays
    // when orthographic, spreading ones in perspective.
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screen, camera_.nearClip));
    const glm::vec3 farther = ScreenToWorldPoint(glm::vec3(screen, camera_.nearClip + 1.0f));
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

}  // namespace engine::render
