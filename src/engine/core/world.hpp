#pragma once
// Owns every scene object and runs the per-frame hooks of their components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Scheduler;

class World {
public:
    explicit World(Scheduler& scheduler) : scheduler_(scheduler) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject* CreateObject(std::string name, Transform* parent);
    GameObject* Find(std::string_view path) const;
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);

    void RunUpdates();
    void RunLateUpdates();
    // Finishes the destructions requested during the frame.
    void FlushDestroyed();
    // Destroys at once every object whose root does not survive scene loads.
    void DestroyNonPersistent();
    // Destroys at once every object, persistent ones too (engine shutdown).
    void DestroyAll();
    // Calls fn for every live component of every live object, in creation order.
    void ForEachComponent(const std::function<void(Component&)>& fn) const;

    size_t objectCount() const { return objects_.size(); }
    std::vector<GameObject*> rootObjects() const;

private:
    void MarkForDestroy(GameObject* object);
    void FinishComponent(Component& component);
    std::vector<GameObject*> Snapshot() const;

    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> doomedComponents_;
    bool anyDoomedObject_ = false;
};

}  // namespace engine
