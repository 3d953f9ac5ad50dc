#pragma once
// Cameras as plain data, and the display-free math that maps between the world
// and the screen. Screen points are in pixels of the camera's target with the
// origin at the bottom-left corner, y up; their z is the distance in front of the
// camera along its view direction.
//
// The world is left-handed: a camera looks along its local +z with local +y up.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.hpp"

namespace engine::render {

class RenderTarget;

enum class Projection { Perspective, Orthographic };

// What a camera clears before drawing: colour and depth, depth only, or nothing.
enum class ClearMode { SolidColor, DepthOnly, Nothing };

// Part of the target a camera draws into, in fractions of the target, from the bottom-left.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// Pixel rectangle from the bottom-left corner.
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

struct Camera {
    glm::mat4 world{1.0f};  // the camera object's world matrix (any scale is ignored)
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the visible height, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 0.0f;             // width over height; 0 follows the pixel rectangle
    ViewportRect viewport;
    float depth = 0.0f;              // cameras render in increasing depth
    ClearMode clear = ClearMode::SolidColor;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
    RenderTarget* target = nullptr;          // nullptr draws to the screen

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
    }
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// The view matrix of a camera world matrix: flipZ * inverse(world without scale), so
// the usual right-handed GL projections (eye looking down -z) apply.
glm::mat4 ViewMatrix(const glm::mat4& cameraWorld);

// The matrices and conversions of one camera over a target of a given pixel size.
class CameraView {
public:
    CameraView(const Camera& camera, glm::ivec2 targetSize);

    const glm::mat4& View() const { return view_; }
    const glm::mat4& ProjectionMatrix() const { return projection_; }
    const glm::mat4& ViewProjection() const { return viewProjection_; }
    const PixelRect& Viewport() const { return viewport_; }
    float Aspect() const { return aspect_; }
    bool Orthographic() const { return camera_.projection == Projection::Orthographic; }
    glm::vec3 Position() const { return position_; }
    glm::vec3 Forward() const { return forward_; }

    // Distance of a world point in front of the camera, along its view direction.
    float Depth(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under screen (x, y) at distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a screen point, pointing away from the camera.
    Ray ScreenPointToRay(glm::vec2 screen) const;

private:
    Camera camera_;
    PixelRect viewport_;
    float aspect_ = 1.0f;
    glm::mat4 world_{1.0f};
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 position_{0.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine::render
