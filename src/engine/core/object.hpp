#pragma once
// Scene objects: a name, an active flag, a layer, a transform and components.
// Objects live in the engine's world; destroying one is deferred to the end of the frame.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class World;

class GameObject {
public:
    // Creates an object in the current engine's world, under `parent` if given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same, made inactive: a root that a scene's wiring fills before switching it on.
    static GameObject* CreateInactive(std::string name);
    // Finds an object by a path of names from a root object: "UI Root/MainMenuUI".
    static GameObject* Find(std::string_view path);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    bool destroyed() const { return destroyRequested_; }
    // Expires when the object is freed; lets a holder tell that the object is gone.
    std::weak_ptr<bool> lifeToken() const { return alive_; }
    // Keeps this (root) object alive across scene loads.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages, no receiver required; inactive objects receive nothing.
    void SendMessage(std::string_view name, const std::any& argument = {});
    // Whether one of the object's components exposes an operation of that name, so that a
    // message of the name would reach it.
    bool HasOperation(std::string_view name) const;
    void SendMessageUpwards(std::string_view name, const std::any& argument = {});
    void BroadcastMessage(std::string_view name, const std::any& argument = {});

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool wasActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    World& world_;
    std::string name_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A template makes a new object, with its children and components, each time it is called;
// Instantiate places the new object under `parent`, keeping its local placement.
using Template = std::function<GameObject*()>;
GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);

// Visits the active objects under `transform`, itself first, in drawing order (parents before
// children); an inactive object hides its whole subtree. Each child list is copied before it
// is walked, so a visit may add or remove children.
template <typename Visit>
void ForEachActive(Transform& transform, const Visit& visit) {
    if (!transform.gameObject().activeSelf()) return;
    visit(transform.gameObject());
    const std::vector<Transform*> children = transform.children();
    for (Transform* child : children) ForEachActive(*child, visit);
}

// A handle to a scene object that can tell when it is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) : ptr_(object) {  // NOLINT: implicit on purpose
        if (object) life_ = object->lifeToken();
    }
    bool alive() const {
        auto l = life_.lock();
        return l && *l && ptr_ && !ptr_->destroyed();
    }
    explicit operator bool() const { return alive(); }
    GameObject* get() const { return alive() ? ptr_ : nullptr; }
    GameObject* operator->() const { return get(); }
    bool operator==(const GameObject* other) const { return ptr_ == other; }

private:
    GameObject* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
};

}  // namespace engine
