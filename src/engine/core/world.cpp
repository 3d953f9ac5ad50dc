/*
 * Owns the scene objects, drives their components' Start, Update and LateUpdate hooks, and
 * destroys them in two stages. Requests only set flags or queue pointers; FlushDestroyed later
 * runs the final hooks and frees the memory, which keeps raw pointers usable while hooks run. The
 * update passes walk copied lists, so hooks may create objects or components midway. The scheduler
 * is held by reference and used during destruction, so it must outlive the world.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/scheduler.hpp"

namespace engine {

World::~World() { DestroyAll(); }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* object = objects_.back().get();
    // Passing false keeps the new object's local values as they are, now read relative to the
    // parent.
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed() || o->transform().parent() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        // A root that lacks the rest of the path doesn't end the search; another root of the same
        // name may still match.
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void World::MarkForDestroy(GameObject* object) {
    // Stops repeated requests from walking the same subtree again. The mark is passed down to all
    // current descendants, so a parent takes its children with it.
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    anyDoomedObject_ = true;
    for (Transform* child : object->transform().children()) MarkForDestroy(&child->gameObject());
}

void World::RequestDestroy(GameObject* object) { MarkForDestroy(object); }

void World::RequestDestroy(Component* component) {
    // A component may be queued only once: the flush frees it at its first entry, and a second
    // would point at freed memory.
    if (std::find(doomedComponents_.begin(), doomedComponents_.end(), component) == doomedComponents_.end()) {
        doomedComponents_.push_back(component);
    }
}

// Copies the pointers, because a hook that creates an object can reallocate objects_. Objects
// created during a pass are first visited in the next one.
std::vector<GameObject*> World::Snapshot() const {
    std::vector<GameObject*> list;
    list.reserve(objects_.size());
    for (const auto& o : objects_) list.push_back(o.get());
    return list;
}

void World::RunUpdates() {
    for (GameObject* o : Snapshot()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        std::vector<Component*> list;
        for (auto& c : o->components_) list.push_back(c.get());
        for (Component* c : list) {
            // Checked anew for each component, since an earlier hook in this pass may have
            // disabled it or deactivated the object.
            if (c->destroyed() || !c->enabled_ || !c->awoken_ || !o->activeInHierarchy()) continue;
            if (!c->started_) {
                // Set before the call, so Start runs once even if it disables the component; after
                // enabling again it goes straight to Update.
                c->started_ = true;
                c->Start();
                if (!c->enabled_ || !o->activeInHierarchy()) continue;
            }
            c->Update();
        }
    }
}

void World::RunLateUpdates() {
    for (GameObject* o : Snapshot()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        std::vector<Component*> list;
        for (auto& c : o->components_) list.push_back(c.get());
        for (Component* c : list) {
            // Requiring started_ keeps LateUpdate from running ahead of Start, for instance on a
            // component enabled after its turn in RunUpdates.
            if (c->destroyed() || !c->enabled_ || !c->started_ || !o->activeInHierarchy()) continue;
            c->LateUpdate();
        }
    }
}

// Pairs the closing hooks with the opening ones: OnDisable only after an enable was notified,
// OnDestroy only if the component awoke. StopAll follows the hooks, and alive_ is cleared last.
void World::FinishComponent(Component& c) {
    if (c.destroyed()) return;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    scheduler_.StopAll(&c);
    *c.alive_ = false;
}

void World::FlushDestroyed() {
    // Components destroyed on their own.
    while (!doomedComponents_.empty()) {
        std::vector<Component*> list;
        // Swapped out so that requests made by OnDisable or OnDestroy land in the emptied queue
        // and are handled by the next turn of the while loop.
        list.swap(doomedComponents_);
        for (Component* c : list) {
            GameObject* owner = c->owner_;
            FinishComponent(*c);
            auto& comps = owner->components_;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }),
                        comps.end());
        }
    }
    // Whole objects: hooks first, then unlink and free.
    while (anyDoomedObject_) {
        // Cleared before the hooks run, so an object they mark sets it again and causes another
        // round.
        anyDoomedObject_ = false;
        std::vector<GameObject*> doomed;
        for (const auto& o : objects_) {
            if (o->destroyRequested_) doomed.push_back(o.get());
        }
        // Hooks run for the whole batch before anything is freed, so they can still reach other
        // doomed objects.
        for (GameObject* o : doomed) {
            for (auto& c : o->components_) FinishComponent(*c);
        }
        std::unordered_set<GameObject*> set(doomed.begin(), doomed.end());
        for (GameObject* o : doomed) {
            Transform* p = o->transform().parent();
            // Only a surviving parent needs its child list mended; a doomed parent's list is
            // cleared in this same loop.
            if (p && !set.count(&p->gameObject())) p->RemoveChild(&o->transform());
            o->transform().parent_ = nullptr;
            o->transform().children_.clear();
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return set.count(o.get()) != 0; }),
                       objects_.end());
    }
}

void World::DestroyNonPersistent() {
    for (GameObject* o : Snapshot()) {
        // The root's persistence decides for the whole tree; a child's own setting is ignored.
        const Transform* root = &o->transform();
        while (root->parent()) root = root->parent();
        if (!root->gameObject().persistent()) MarkForDestroy(o);
    }
    FlushDestroyed();
}

void World::DestroyAll() {
    for (GameObject* o : Snapshot()) MarkForDestroy(o);
    FlushDestroyed();
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) const {
    for (GameObject* o : Snapshot()) {
        if (o->destroyed()) continue;
        std::vector<Component*> list;
        for (auto& c : o->components_) list.push_back(c.get());
        for (Component* c : list) {
            if (!c->destroyed()) fn(*c);
        }
    }
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed() && !o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

}  // namespace engine
