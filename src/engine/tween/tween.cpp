/*
 * Runs timed moves and scalings of objects and places objects on smooth paths. MoveTo and ScaleTo
 * read the start value and queue a tween through Add; AfterLateUpdate then advances each one,
 * writes the eased value to the transform and sends completion messages last. The path functions
 * keep no state and work apart from the tween list.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtx/spline.hpp>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: {
            // Overshoots a little, then settles on the end value.
            const float pi = 3.14159265f;
            // The sine term and the last factor both lose their effect at t = 1, so the curve runs
            // from exactly 0 to 1. At t = 0.5 it gives about (0.157 + 0.5) * 1.6 = 1.05, already
            // past the end value.
            return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                   (1.0f + (1.2f * (1.0f - t)));
        }
    }
    return t;
}

TweenSystem& TweenSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<TweenSystem>()) return *s;
    return *e.AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::Add(Tween tween) {
    // Object and kind must both match, so a move and a scale can run together. A replaced tween is
    // dropped without its completion message.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const Tween& t) { return t.object == tween.object.get() && t.kind == tween.kind; }),
                  tweens_.end());
    tweens_.push_back(std::move(tween));
}

void TweenSystem::MoveTo(GameObject* object, const glm::vec3& target, const TweenOptions& o) {
    const glm::vec3 from = o.isLocal ? object->transform().localPosition() : object->transform().position();
    // The start is read in the same space that Apply later writes. A negative time becomes 0,
    // which finishes on the next step.
    Add({object, Kind::Move, o.isLocal, from, target, std::max(o.time, 0.0f), 0.0f, o.ease, o.oncomplete});
}

void TweenSystem::ScaleTo(GameObject* object, const glm::vec3& target, const TweenOptions& o) {
    // Scaling is local whatever the options' isLocal says.
    Add({object, Kind::Scale, true, object->transform().localScale(), target, std::max(o.time, 0.0f), 0.0f, o.ease,
         o.oncomplete});
}

void TweenSystem::Stop(GameObject* object) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.object == object; }),
                  tweens_.end());
}

bool TweenSystem::IsTweening(const GameObject* object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.object == object; });
}

void TweenSystem::Apply(Tween& t, float fraction) {
    // The end value is used directly, since the interpolation could miss it by rounding.
    const glm::vec3 value = fraction >= 1.0f ? t.to : t.from + (t.to - t.from) * EaseValue(t.ease, fraction);
    Transform& tr = t.object->transform();
    if (t.kind == Kind::Scale) {
        tr.SetLocalScale(value);
    } else if (t.isLocal) {
        tr.SetLocalPosition(value);
    } else {
        tr.SetPosition(value);
    }
}

void TweenSystem::AfterLateUpdate() {
    const float dt = Engine::Get().time().deltaTime;
    // Completion messages may start new tweens, so the finished ones are taken out first.
    std::vector<Tween> finished;
    for (auto& t : tweens_) {
        if (!t.object) continue;
        t.elapsed += dt;
        const float fraction = t.time <= 0.0f ? 1.0f : t.elapsed / t.time;
        // Summed frame times can land just under the duration; the tolerance saves an extra frame.
        if (fraction + 1e-5f >= 1.0f) {
            Apply(t, 1.0f);
            // Copied before the reference is cleared, so the copy still knows its receiver.
            finished.push_back(t);
            t.object = ObjectRef();  // taken out below
        } else {
            Apply(t, fraction);
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.object; }),
                  tweens_.end());
    for (auto& t : finished) {
        if (t.oncomplete.empty()) continue;
        // Looked up again because an earlier message in this loop may have destroyed the object.
        if (GameObject* o = t.object.get()) o->SendMessage(t.oncomplete);
    }
}

void TweenSystem::OnSceneUnloaded() {
    // Tweens whose objects survive the unload keep running.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.object; }),
                  tweens_.end());
}

glm::vec3 PointOnPath(const std::vector<glm::vec3>& points, float fraction) {
    if (points.empty()) return glm::vec3(0.0f);
    if (points.size() == 1) return points.front();
    // Control points: the path itself with one extra point beyond each end.
    std::vector<glm::vec3> c;
    c.reserve(points.size() + 2);
    // Mirrors the second point about the first, so points at 0 and 2 get an extra one at -2. The
    // first segment needs this neighbour for its tangent.
    c.push_back(points[0] + (points[0] - points[1]));
    c.insert(c.end(), points.begin(), points.end());
    c.push_back(points.back() + (points.back() - points[points.size() - 2]));
    const int segments = static_cast<int>(points.size()) - 1;
    const float t = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(segments);
    // With four points, fraction 0.5 gives t = 1.5, s = 1 and u = 0.5, midway in the second
    // segment. At fraction 1 the minimum keeps s on the last segment with u = 1, so c[s + 3] stays
    // in range. Each segment takes an equal share of the fraction whatever its length.
    const int s = std::min(static_cast<int>(std::floor(t)), segments - 1);
    const float u = t - static_cast<float>(s);
    return glm::catmullRom(c[s], c[s + 1], c[s + 2], c[s + 3], u);
}

void PutOnPath(GameObject* object, const std::vector<glm::vec3>& points, float fraction, bool isLocal) {
    const glm::vec3 p = PointOnPath(points, fraction);
    if (isLocal) {
        object->transform().SetLocalPosition(p);
    } else {
        object->transform().SetPosition(p);
    }
}

}  // namespace engine
