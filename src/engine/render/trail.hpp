#pragma once
// Trail geometry: a ribbon along the path of a moving point. While the trail
// follows its object, a point is added each time the object has moved at least
// `minVertexDistance`; every point narrows and fades over `time` seconds and then
// disappears. Once the trail stops following, the ribbon stays where it is and
// fades out. The ribbon turns to face the camera; its vertices are in world
// space, so it is drawn with an identity world matrix.
#include <deque>

#include <glm/vec3.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh_data.hpp"

namespace engine::render {

struct TrailStyle {
    float time = 0.5f;               // seconds a point stays visible
    float minVertexDistance = 0.1f;  // world units between recorded points
    float startWidth = 0.5f;         // width at a new point
    float endWidth = 0.0f;           // width when a point expires
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
};

class Trail {
public:
    explicit Trail(TrailStyle style = {}) : style_(style) {}

    TrailStyle& Style() { return style_; }
    const TrailStyle& Style() const { return style_; }

    // The followed object is at `position` at time `now` (seconds, any clock that only grows).
    void Follow(float now, const glm::vec3& position);
    // The object is detached: the ribbon keeps its last position and fades out.
    void StopFollowing();
    bool Following() const { return following_; }

    // Drops the points older than the trail time.
    void Update(float now);
    // True while some part of the ribbon is still visible at `now`.
    bool Visible(float now) const;
    void Clear();

    // The ribbon at `now` facing the camera, with per-vertex colours; u runs from
    // the newest point (0) to the oldest (1), v across. Empty when under two points live.
    MeshData BuildMesh(float now, const Camera& camera) const;

private:
    struct Point {
        glm::vec3 position;
        float time;
    };

    float Age(const Point& point, float now) const;

    TrailStyle style_;
    std::deque<Point> points_;  // recorded points, oldest first
    Point head_{};              // where the followed object is now
    bool following_ = false;
};

}  // namespace engine::render
