#pragma once
// Process-wide single instances found or created through a static `share`:
//   static GameStateManager* share() { return SharedInstance<GameStateManager>::Get("GameState Manager"); }
// The instance lives on its own object that survives scene loads; a destroyed instance is
// replaced by a fresh one on the next read.
#include <string>

#include "engine/core/object.hpp"

namespace engine {

template <typename T>
class SharedInstance {
public:
    static T* Get(const std::string& objectName) {
        if (!instance_) {
            GameObject* object = GameObject::Create(objectName);
            object->DontDestroyOnLoad();
            instance_ = object->AddComponent<T>();
        }
        return instance_.get();
    }
    static bool exists() { return instance_.alive(); }

private:
    static inline Ref<T> instance_;
};

}  // namespace engine
