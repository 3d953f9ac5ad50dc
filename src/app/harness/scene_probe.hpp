#pragma once
// What the automation driver asks of the scene on show: where the pieces a script names are
// drawn on the screen, and the scene's own fields of the state line. Each scene with pieces
// of its own has a probe (scene_probe_game, scene_probe_menu; scene_probe_choice picks one by
// the scene's name); a probe finds the scene's objects afresh each time it is made, so it
// never holds on to a scene that has gone.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "board/game_define.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

class JsonWriter;

// A screen point in pixels from the bottom-left corner, or why there is none.
struct ScreenPoint {
    std::optional<glm::vec2> point;
    std::string error;

    static ScreenPoint At(glm::vec2 p) { return {p, {}}; }
    static ScreenPoint Missing(std::string why) { return {std::nullopt, std::move(why)}; }
};

class SceneProbe {
public:
    explicit SceneProbe(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    virtual ~SceneProbe() = default;

    const std::string& sceneName() const { return sceneName_; }

    // Pieces of the match and of the main menu; a scene without them says so.
    virtual ScreenPoint Ball(GameDefine::Location at) const;
    virtual ScreenPoint Hole(GameDefine::Location at) const;
    virtual ScreenPoint RoomBoard(int room) const;
    virtual ScreenPoint RoomCorner(int room, int seat) const;

    // Writes the scene's own fields into the state object that is open in `json`.
    virtual void WriteState(JsonWriter& json) const;

protected:
    ScreenPoint NotHere(std::string_view what) const;

private:
    std::string sceneName_;
};

// The first component of type T on any object of the scene, shown or hidden.
template <typename T>
T* FindInScene() {
    for (engine::GameObject* root : engine::Engine::Get().world().rootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

// The point where the button whose object is named `name` (spaces of the object's name left
// out: "HomeView" names "Home View") is drawn. Among buttons of that
// name, the topmost one that is shown and enabled is taken; when none is shown, the first one
// is taken all the same, so that a tap lands where it would be drawn and nothing answers.
ScreenPoint ButtonPoint(std::string_view name);
