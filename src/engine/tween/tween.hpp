#pragma once
// Move and scale tweens with an easing curve and a completion operation by name, and placing
// an object at a fraction along a smooth path through points.
//
// A tween steps once per frame after the late updates. When it ends it puts the object exactly
// on the end value and sends its completion message to the object (no receiver required).
// Starting a tween of one kind (move, or scale) on an object replaces a running one of that kind.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace engine {

enum class Ease { Linear, Spring };

// The eased fraction of a change at fraction t of its time.
float EaseValue(Ease ease, float t);

struct TweenOptions {
    float time = 1.0f;
    bool isLocal = false;
    Ease ease = Ease::Linear;
    std::string oncomplete;  // operation sent to the tweened object at the end; empty for none
};

class TweenSystem : public EngineSystem {
public:
    enum class Kind { Move, Scale };

    static TweenSystem& Get();  // the current engine's tween system, made on first use

    void MoveTo(GameObject* object, const glm::vec3& target, const TweenOptions& options);
    void ScaleTo(GameObject* object, const glm::vec3& target, const TweenOptions& options);
    void Stop(GameObject* object);
    bool IsTweening(const GameObject* object) const;
    size_t activeCount() const { return tweens_.size(); }

    void AfterLateUpdate() override;
    void OnSceneUnloaded() override;

private:
    struct Tween {
        ObjectRef object;
        Kind kind;
        bool isLocal;
        glm::vec3 from;
        glm::vec3 to;
        float time;
        float elapsed = 0.0f;
        Ease ease;
        std::string oncomplete;
    };
    void Add(Tween tween);
    static void Apply(Tween& tween, float fraction);

    std::vector<Tween> tweens_;
};

// A Catmull-Rom path through the points, with the ends extended so it starts and ends on them.
glm::vec3 PointOnPath(const std::vector<glm::vec3>& points, float fraction);
// Puts the object at `fraction` (0..1) along the path; points are in world or local space.
void PutOnPath(GameObject* object, const std::vector<glm::vec3>& points, float fraction, bool isLocal = false);

}  // namespace engine
