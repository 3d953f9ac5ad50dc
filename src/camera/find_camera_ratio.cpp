/*
 * Derives a camera's horizontal extents from its vertical ones and its aspect; without a camera
 * the previous values stay.
 */
#include "camera/find_camera_ratio.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void FindCameraRatio::Update() {
    const auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    const float aspect = camera->aspect();
    // The aspect scales the tangent of the half angle, not the angle itself: 60 degrees at aspect
    // 2 gives about 98, not 120.
    hFieldOfView = 2.0f * std::atan(std::tan(camera->fieldOfView() * kRadiansPerDegree / 2.0f) * aspect) * kDegreesPerRadian;
    hOrthographicSize = camera->orthographicSize() * aspect;
}
