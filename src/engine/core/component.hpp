#pragma once
// A component gives a scene object one role. It has lifecycle hooks, operations exposed by
// name (for messages, delayed calls and tween completions), and owns its timed sequences.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/coroutine.hpp"

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !*alive_; }
    std::weak_ptr<bool> lifeToken() const { return alive_; }

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Calls the exposed operation `name` that takes the argument's type, or the one that
    // takes nothing when no typed one fits. Returns whether an operation ran.
    bool CallOperation(std::string_view name, const std::any& argument = {});
    bool HasOperation(std::string_view name) const;

    // Runs this component's exposed operation `name` (taking nothing) after `seconds` of game
    // time, once. Never cancelled; dropped only if the component is destroyed first.
    void Invoke(std::string name, double seconds);
    CoroutineHandle StartCoroutine(Task task);
    void StopAllCoroutines();

protected:
    void Expose(std::string name, std::function<void()> operation);
    template <typename Arg>
    void Expose(std::string name, std::function<void(Arg)> operation) {
        using Plain = std::decay_t<Arg>;
        operations_.push_back({std::move(name), std::type_index(typeid(Plain)),
                               [op = std::move(operation)](const std::any& a) { op(std::any_cast<Plain>(a)); }});
    }
    template <typename C>
    void Expose(std::string name, void (C::*method)()) {
        Expose(std::move(name), std::function<void()>([this, method] { (static_cast<C*>(this)->*method)(); }));
    }
    template <typename C, typename Arg>
    void Expose(std::string name, void (C::*method)(Arg)) {
        Expose<Arg>(std::move(name),
                    std::function<void(Arg)>([this, method](Arg a) { (static_cast<C*>(this)->*method)(a); }));
    }

private:
    friend class GameObject;
    friend class World;

    struct Operation {
        std::string name;
        std::type_index argument;  // typeid(void) for none
        std::function<void(const std::any&)> run;
    };

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Operation> operations_;
};

// A handle to a component that can tell when its object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : ptr_(component) {  // NOLINT: implicit on purpose
        if (component) life_ = component->lifeToken();
    }
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool alive() const {
        auto l = life_.lock();
        return l && *l && ptr_;
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
};

}  // namespace engine
