/*
 * Switches components on and off, keeps their table of named operations and hands timed work to
 * the engine's scheduler. Delayed calls and coroutines are registered with this component as their
 * owner, which is how StopAllCoroutines finds them.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled_ && !enableNotified_) {
        // Set before the hook, so an OnEnable that disables its own component still gets a
        // matching OnDisable.
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled_ && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Expose(std::string name, std::function<void()> operation) {
    operations_.push_back({std::move(name), std::type_index(typeid(void)),
                           [op = std::move(operation)](const std::any&) { op(); }});
}

bool Component::HasOperation(std::string_view name) const {
    for (const auto& op : operations_) {
        if (op.name == name) return true;
    }
    return false;
}

bool Component::CallOperation(std::string_view name, const std::any& argument) {
    const Operation* untyped = nullptr;
    for (const auto& op : operations_) {
        if (op.name != name) continue;
        // Types must match exactly: an int argument does not reach an operation taking float.
        if (argument.has_value() && op.argument == std::type_index(argument.type())) {
            auto run = op.run;  // the operation may expose more and move the table
            run(argument);
            return true;
        }
        // Only remembers the first operation without an argument, since a typed match may still
        // follow in the table.
        if (op.argument == std::type_index(typeid(void)) && !untyped) untyped = &op;
    }
    if (!untyped) return false;
    // Copied for the same reason as the typed one above.
    auto run = untyped->run;
    run(argument);
    return true;
}

void Component::Invoke(std::string name, double seconds) {
    Engine::Get().scheduler().Invoke(this, std::move(name), seconds);
}

CoroutineHandle Component::StartCoroutine(Task task) { return Engine::Get().scheduler().Start(this, std::move(task)); }

void Component::StopAllCoroutines() { Engine::Get().scheduler().StopAll(this); }

}  // namespace engine
