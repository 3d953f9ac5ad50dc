#pragma once
// Keyboard focus over whatever a scene offers to be pressed: buttons of the interface and
// pickable models alike. Each frame in which a key is used the scene's `gather` lists the
// targets on show (a screen rectangle and what pressing does); the arrows move the focus to
// the nearest target in the arrow's screen direction, Tab and Shift+Tab step through them in
// reading order, Enter or Space presses the focused one (or calls `pressWithoutFocus` when
// none is focused). A ring drawn on the interface shows the focus; it appears only after a key
// was used and a tap or click hides it again.
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Sprite;
class UIRoot;

struct FocusTarget {
    // Names the target across frames (the object it stands for); only compared, never used.
    const void* id = nullptr;
    glm::vec2 centre{0.0f};  // screen pixels, origin bottom-left
    glm::vec2 size{0.0f};    // screen pixels
    std::function<void()> press;
};

// The index of the target nearest to `from` in `direction` (a screen direction), within 60
// degrees either side of it; none when nothing lies that way. Targets that overlap the one of
// `fromSize` at `from` as seen along the arrow (its row, its column) come first, then the one
// least far ahead, sideways offsets counting less.
std::optional<std::size_t> NearestInDirection(const std::vector<FocusTarget>& targets, glm::vec2 from,
                                              glm::vec2 direction, glm::vec2 fromSize = glm::vec2(0.0f));
// Top row first, left to right within a row (rows are targets within `rowTolerance` pixels).
void SortInReadingOrder(std::vector<FocusTarget>& targets, float rowTolerance = 8.0f);

// Every active, enabled button under `scope` (scope included) as a target; pressing it clicks
// it. Buttons not on show are not visited.
void AddButtonTargets(std::vector<FocusTarget>& targets, GameObject& scope, const UIRoot& root);
// A model of the 3D view as a target: a ball `worldRadius` around `world` as `camera` sees it.
// Nothing is added when it stands behind the camera.
void AddWorldTarget(std::vector<FocusTarget>& targets, const void* id, const Camera& camera, glm::vec3 world,
                    float worldRadius, std::function<void()> press);

// The ring's look: a light band with a dark edge either side, so it stands out on any colour.
struct FocusRingLook {
    render::Color band{1.0f, 1.0f, 1.0f, 1.0f};
    render::Color edge{0.04f, 0.06f, 0.1f, 0.95f};
    float bandWidth = 7.0f;  // UI units
    float edgeWidth = 3.0f;  // UI units, either side of the band
    float margin = 10.0f;    // UI units between the target's rectangle and the ring
    float depth = -60.0f;    // the ring's z under the root: in front of the interface's cards
};

class KeyFocus : public Component {
public:
    void Update() override;
    void LateUpdate() override;

    // Makes the ring under `root` (as its last child, so it draws over the interface).
    void MakeRing(UIRoot& root, const FocusRingLook& look = {});

    std::function<std::vector<FocusTarget>()> gather;
    std::function<void()> pressWithoutFocus;
    // Names the group the targets come from now (a panel, the board); optional. An arrow with
    // nothing focused goes on from where the focus last stood only within the same group, so
    // a panel that opens starts at its first target.
    std::function<const void*()> scope;

    // The focused target's id, null when none is.
    const void* focused() const { return focused_; }
    // Whether the ring is on show (a key was used since the last tap or click).
    bool ringShown() const { return keyMode_ && focused_ != nullptr; }
    // Moves the focus as an arrow key would, steps it as Tab would, presses as Enter would.
    void Move(glm::vec2 direction);
    void Step(bool backwards);
    void Press();
    // Focuses the target nearest to where the focus last stood (the first one if it stood nowhere).
    void FocusNearest();

private:
    std::vector<FocusTarget> Targets() const;
    const FocusTarget* Find(const std::vector<FocusTarget>& targets) const;
    void FocusOn(const FocusTarget& target);
    const void* CurrentScope() const { return scope ? scope() : nullptr; }
    // Where an arrow with nothing focused starts from: the last place, if in the same group.
    std::optional<glm::vec2> LastPlace() const;
    void PlaceRing();

    const void* focused_ = nullptr;
    std::optional<glm::vec2> lastCentre_;  // where the focus last stood, for the next arrow
    const void* lastScope_ = nullptr;      // the group it stood in
    bool keyMode_ = false;
    UIRoot* root_ = nullptr;
    GameObject* ring_ = nullptr;
    Sprite* edgeSprite_ = nullptr;
    Sprite* bandSprite_ = nullptr;
    FocusRingLook look_;
};

}  // namespace engine::ui
