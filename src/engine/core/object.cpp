/*
 * Switches scene objects on and off and carries named messages to their components; creation,
 * lookup and destruction are passed on to the World. SetActive and Attach both lead to the
 * component hooks: Awake runs the first time a component's object is active in the hierarchy, and
 * enableNotified_ keeps OnEnable and OnDisable in alternation. Messages stop at an object that is
 * inactive in the hierarchy.
 */
#include "engine/core/object.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { *alive_ = false; }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().world().CreateObject(std::move(name), parent);
}

GameObject* GameObject::CreateInactive(std::string name) {
    GameObject* object = Create(std::move(name));
    object->SetActive(false);
    return object;
}

GameObject* GameObject::Find(std::string_view path) { return Engine::Get().world().Find(path); }

GameObject* Instantiate(const Template& objectTemplate, Transform* parent) {
    if (!objectTemplate) return nullptr;
    GameObject* object = objectTemplate();
    if (object && parent) object->transform().SetParent(parent, false);
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->world_.RequestDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->owner_) component->owner_->world_.RequestDestroy(component);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes, since activeInHierarchy depends on it. Under an inactive
    // parent it is false both before and after, so PropagateActivation then calls no hooks.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    PropagateActivation(wasActive);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* c : transform_.children()) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::PropagateActivation(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    // Copy: hooks may add components.
    std::vector<Component*> list;
    for (auto& c : components_) list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed()) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have switched the object off or, through a nested activation, already led
            // to OnEnable, so both are checked again here.
            if (c->enabled_ && !c->enableNotified_ && activeInHierarchy()) {
                c->enableNotified_ = true;
                c->OnEnable();
            }
        } else if (c->enableNotified_) {
            // Cleared before the hook runs, so a nested deactivation from inside OnDisable does
            // not notify the component twice.
            c->enableNotified_ = false;
            c->OnDisable();
        }
    }
    // Copied because a hook may add, remove or reparent children during the walk.
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) {
        // On the way down, a child that a hook above switched off still has components to disable.
        if (child->gameObject().activeSelf_ || !nowActive) child->gameObject().PropagateActivation(wasActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // A component added to an inactive object is only stored; PropagateActivation wakes it once
    // the object becomes active.
    if (!activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->enableNotified_ && activeInHierarchy()) {
        c->enableNotified_ = true;
        c->OnEnable();
    }
}

void GameObject::SendMessage(std::string_view name, const std::any& argument) {
    if (!activeInHierarchy()) return;
    // The receivers are fixed first, because an operation may add components and so invalidate a
    // walk over components_. Components added on the way do not get this message.
    std::vector<Ref<Component>> list;
    for (auto& c : components_) list.emplace_back(c.get());
    for (auto& c : list) {
        if (c && !c->destroyed()) c->CallOperation(name, argument);
    }
}

bool GameObject::HasOperation(std::string_view name) const {
    return std::any_of(components_.begin(), components_.end(),
                       [name](const auto& c) { return !c->destroyed() && c->HasOperation(name); });
}

void GameObject::SendMessageUpwards(std::string_view name, const std::any& argument) {
    if (!activeInHierarchy()) return;
    // The chain is collected before anything is sent, so an operation that reparents an object
    // does not change who is called. SendMessage still checks each object's activity at its turn.
    std::vector<GameObject*> chain;
    for (Transform* t = &transform_; t; t = t->parent()) chain.push_back(&t->gameObject());
    for (GameObject* o : chain) o->SendMessage(name, argument);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
    if (!activeInHierarchy()) return;
    SendMessage(name, argument);
    const std::vector<Transform*> kids = transform_.children();
    for (Transform* child : kids) child->gameObject().BroadcastMessage(name, argument);
}

}  // namespace engine
