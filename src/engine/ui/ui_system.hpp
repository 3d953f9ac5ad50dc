#pragma once
// The interface's share of the frame: it keeps the UI roots, takes the gesture recogniser's
// taps for buttons, gives buttons their hover and pressed looks, draws every root's widgets in
// hierarchy order (later siblings on top) on the "UI" layer, and holds the sprites' pictures.
//
// The touch layer of the 3D scene asks UIInput::ConsumesPoint before it picks, so a tap that a
// button took never also reaches the scene below it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/sprite_images.hpp"

namespace engine::ui {

class Button;
class UIRoot;

// What a screen point lands on: the topmost button or touch-blocking sprite.
struct UIHit {
    GameObject* object = nullptr;
    Button* button = nullptr;  // null when a sprite that blocks touches was hit
};

class UISystem : public EngineSystem {
public:
    // The current engine's, made on first use; from then on it receives the taps.
    static UISystem& Get();
    UISystem();
    ~UISystem() override;

    void AfterLateUpdate() override;
    // Writes an error line for every button of the new scene whose operation its target lacks:
    // such a button would do nothing when tapped.
    void OnSceneLoaded() override;

    // The topmost interactive widget under a screen point (pixels, origin bottom-left).
    UIHit HitTest(glm::vec2 screenPixel) const;
    // Handles one tap: clicks the button under it. Returns whether the interface took it.
    bool HandleTap(glm::vec2 screenPixel);
    // True when the interface took a tap at this point during the current frame.
    bool TookTapAt(glm::vec2 screenPixel) const;

    const std::vector<UIRoot*>& roots() const { return roots_; }
    SpriteImages& images() { return images_; }

    // Drawing order step between two renderers; a sprite uses the orders in between for its
    // shadow and outline.
    static constexpr int kOrderStep = 4;

private:
    friend class UIRoot;
    void Register(UIRoot* root);
    void Unregister(UIRoot* root);
    void ArrangeDrawing(UIRoot& root) const;
    void UpdateLooks();

    std::vector<UIRoot*> roots_;
    SpriteImages images_;
    std::vector<glm::vec2> tapsTaken_;
    std::uint64_t tapsFrame_ = 0;
    Ref<Button> pressed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What other input layers ask of the interface.
struct UIInput {
    // True when a tap or click at this screen point (pixels, origin bottom-left) belongs to the
    // interface: it lands on an active, enabled button or an active sprite that blocks touches,
    // or a button took a tap there in this frame. False when no interface exists.
    static bool ConsumesPoint(glm::vec2 screenPixel);
};

}  // namespace engine::ui
