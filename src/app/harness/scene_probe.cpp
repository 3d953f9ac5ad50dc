/*
 * Finds where things are drawn on the screen for the automation driver. The base probe knows no
 * pieces, so it answers with a reason instead of a point, and a scene's own probe overrides what
 * that scene has. ButtonPoint needs no probe: it walks the object tree, settles on one button of
 * the name and projects the middle of its hit area through the camera of the interface root above
 * it.
 */
#include "app/harness/scene_probe.hpp"

#include "app/harness/json_writer.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"

ScreenPoint SceneProbe::NotHere(std::string_view what) const {
    return ScreenPoint::Missing(std::string("there is no ") + std::string(what) + " in the scene " + sceneName_);
}

ScreenPoint SceneProbe::Ball(GameDefine::Location) const { return NotHere("ball"); }
ScreenPoint SceneProbe::Hole(GameDefine::Location) const { return NotHere("board hole"); }
ScreenPoint SceneProbe::RoomBoard(int) const { return NotHere("room"); }
ScreenPoint SceneProbe::RoomCorner(int, int) const { return NotHere("room"); }
void SceneProbe::WriteState(JsonWriter&) const {}

namespace {

// A script's word has no spaces, so "HomeView" names the object "Home View".
bool SameName(std::string_view objectName, std::string_view word) {
    // k counts the letters matched so far. It must reach the word's end as well, or the object
    // "Home" would answer to "HomeView" with only 4 of 8 letters matched.
    size_t k = 0;
    for (const char c : objectName) {
        if (c == ' ') continue;
        if (k >= word.size() || word[k] != c) return false;
        ++k;
    }
    return k == word.size();
}

// Buttons named `name` under `transform`, in drawing order (parents first, later siblings on top).
void CollectButtons(engine::Transform& transform, std::string_view name, std::vector<engine::ui::Button*>& out) {
    engine::GameObject& object = transform.gameObject();
    if (SameName(object.name(), name)) {
        if (auto* button = object.GetComponent<engine::ui::Button>()) out.push_back(button);
    }
    for (engine::Transform* child : transform.children()) CollectButtons(*child, name, out);
}

bool Shown(const engine::ui::Button* button) {
    return button->isActiveAndEnabled() && button->isEnabled;
}

}  // namespace

ScreenPoint ButtonPoint(std::string_view name) {
    std::vector<engine::ui::Button*> buttons;
    for (engine::GameObject* root : engine::Engine::Get().world().rootObjects()) {
        CollectButtons(root->transform(), name, buttons);
    }
    if (buttons.empty()) return ScreenPoint::Missing("there is no button named " + std::string(name));
    engine::ui::Button* chosen = buttons.front();
    // The loop runs to the end on purpose: the last shown button in drawing order lies on top.
    for (engine::ui::Button* button : buttons) {
        if (Shown(button)) chosen = button;
    }
    auto* root = chosen->gameObject().GetComponentInParent<engine::ui::UIRoot>();
    if (!root || !root->camera()) {
        return ScreenPoint::Missing("the button " + std::string(name) + " is not under an interface root");
    }
    const std::optional<engine::ui::WidgetRect> rect = chosen->HitRect();
    // A hit area from (0, 0) to (100, 40) gives (50, 20); without one the button's own origin is
    // used.
    const glm::vec2 centre = rect ? (rect->min + rect->max) * 0.5f : glm::vec2(0.0f);
    const glm::vec3 world = chosen->transform().TransformPoint({centre, 0.0f});
    return ScreenPoint::At(glm::vec2(root->camera()->WorldToScreenPoint(world)));
}
