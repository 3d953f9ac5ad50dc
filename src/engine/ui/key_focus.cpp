/*
 * Moves a keyboard focus among screen rectangles and fits a two-part ring around the focused one.
 * The list of targets is rebuilt from `gather` whenever a key acts on it, so the focus is
 * remembered as an id, a last centre and a scope instead of a pointer into a list. Update turns
 * key presses into Move, Step or Press, while LateUpdate looks the id up again, drops the focus if
 * it is gone and places the ring. MakeRing must have run before anything can be drawn; until then
 * the keys still move the focus.
 */
#include "engine/ui/key_focus.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine::ui {
namespace {

using input::Key;

// A target counts as lying in an arrow's direction within this angle either side of it.
constexpr float kConeCosine = 0.5f;  // 60 degrees
// How much more distance ahead weighs than a sideways offset when choosing the nearest target
// (squared distances): the next row down beats a target straight ahead two rows down.
constexpr float kAheadWeight = 13.0f;

// The screen rectangle of a button's touch area, as the interface's camera draws it.
std::optional<FocusTarget> ButtonTarget(Button& button, const Camera& camera) {
    const std::optional<WidgetRect> rect = button.HitRect();
    if (!rect) return std::nullopt;
    const glm::mat4 world = button.transform().localToWorldMatrix();
    // Starts inside out, so the first corner sets both limits. All four corners are projected
    // because a rotated button's extremes need not be its min and max.
    glm::vec2 low(1e30f), high(-1e30f);
    for (const glm::vec2 corner : {rect->min, rect->max, glm::vec2(rect->min.x, rect->max.y),
                                   glm::vec2(rect->max.x, rect->min.y)}) {
        const glm::vec3 point = camera.WorldToScreenPoint(glm::vec3(world * glm::vec4(corner, 0.0f, 1.0f)));
        low = glm::min(low, glm::vec2(point));
        high = glm::max(high, glm::vec2(point));
    }
    if (high.x - low.x < 1.0f || high.y - low.y < 1.0f) return std::nullopt;  // scaled away
    // The Ref is resolved when the press happens, so a button that is gone or switched off by then
    // is not clicked. The raw pointer serves as the id alone.
    return FocusTarget{&button, (low + high) * 0.5f, high - low, [ref = Ref<Button>(&button)] {
                           if (Button* b = ref.get(); b && b->isActiveAndEnabled()) b->Click();
                       }};
}

// `targets` must not be empty, as the end iterator would be dereferenced; both callers return
// early in that case. The result refers into the caller's list.
const FocusTarget& Nearest(const std::vector<FocusTarget>& targets, glm::vec2 point) {
    return *std::min_element(targets.begin(), targets.end(), [point](const FocusTarget& a, const FocusTarget& b) {
        return glm::distance(a.centre, point) < glm::distance(b.centre, point);
    });
}

bool AnyHeld(const input::Input& in, Key first, Key second) {
    return in.HeldDuringFrame(first) || in.HeldDuringFrame(second);
}

}  // namespace

std::optional<std::size_t> NearestInDirection(const std::vector<FocusTarget>& targets, glm::vec2 from,
                                              glm::vec2 direction, glm::vec2 fromSize) {
    // A zero vector has no direction and would make normalize divide by zero.
    if (glm::length(direction) <= 0.0f) return std::nullopt;
    const glm::vec2 ahead = glm::normalize(direction);
    const glm::vec2 across(-ahead.y, ahead.x);
    // The smaller rank wins: a target inside the beam beats one outside it whatever their scores,
    // and the score decides only between equals.
    struct Rank {
        bool outsideBeam;
        float score;
        bool operator<(const Rank& other) const {
            return outsideBeam != other.outsideBeam ? !outsideBeam : score < other.score;
        }
    };
    std::optional<std::size_t> best;
    Rank bestRank{};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const glm::vec2 offset = targets[i].centre - from;
        const float distance = glm::length(offset);
        // Without this the focused target itself would pass the cone test (0 < 0 is false) and win
        // with a score of 0.
        if (distance < 1.0f) continue;  // the point the focus stands on
        const float along = glm::dot(offset, ahead);
        // Compares the cosine without dividing by the distance. Targets behind have a negative
        // `along` and fall out here too.
        if (along < kConeCosine * distance) continue;
        const float sideways = std::abs(glm::dot(offset, across));
        // Inside the beam: the two overlap seen along the arrow, as a row's neighbour does.
        const float halfWidths = 0.5f * (std::abs(glm::dot(targets[i].size, across)) + std::abs(glm::dot(fromSize, across)));
        // With targets 100 wide, one 100 ahead and 80 aside is in the beam (80 < 100) and scores
        // 13 * 10000 + 6400 = 136400; one straight ahead at 200 scores 520000 and loses.
        const Rank rank{sideways >= halfWidths, kAheadWeight * along * along + sideways * sideways};
        if (!best || rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

void SortInReadingOrder(std::vector<FocusTarget>& targets, float rowTolerance) {
    std::stable_sort(targets.begin(), targets.end(), [rowTolerance](const FocusTarget& a, const FocusTarget& b) {
        // Screen y grows upwards, so the greater y is the higher row and goes first.
        if (std::abs(a.centre.y - b.centre.y) > rowTolerance) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
}

void AddButtonTargets(std::vector<FocusTarget>& targets, GameObject& scope, const UIRoot& root) {
    const Camera* camera = root.camera();
    if (!camera || !scope.activeInHierarchy()) return;
    ForEachActive(scope.transform(), [&](GameObject& object) {
        Button* button = object.GetComponent<Button>();
        // Two separate switches: the component's own enabled state and the button's `isEnabled`
        // flag. Either one being off leaves the button out.
        if (!button || !button->enabled() || !button->isEnabled) return;
        if (std::optional<FocusTarget> target = ButtonTarget(*button, *camera)) targets.push_back(std::move(*target));
    });
}

void AddWorldTarget(std::vector<FocusTarget>& targets, const void* id, const Camera& camera, glm::vec3 world,
                    float worldRadius, std::function<void()> press) {
    const Camera::ScreenCircle circle = camera.WorldToScreenCircle(world, worldRadius);
    if (circle.centre.z <= 0.0f) return;  // behind the camera
    // A distant model still gets a square of at least 8 x 8 pixels, so the ring has something to
    // surround.
    const float radius = std::max(circle.radius, 4.0f);
    targets.push_back(FocusTarget{id, glm::vec2(circle.centre), glm::vec2(2.0f * radius), std::move(press)});
}

void KeyFocus::MakeRing(UIRoot& root, const FocusRingLook& look) {
    root_ = &root;
    look_ = look;
    ring_ = GameObject::Create("Key Focus", &root.transform());
    edgeSprite_ = ring_->AddComponent<Sprite>();
    // A child of the edge's object, so placing or hiding `ring_` carries the band along.
    GameObject* band = GameObject::Create("Band", &ring_->transform());
    bandSprite_ = band->AddComponent<Sprite>();
    for (Sprite* sprite : {edgeSprite_, bandSprite_}) {
        sprite->SetShape(SpriteShape::Pill);
        // The fill is fully transparent, leaving just the borders visible and the target
        // uncovered.
        sprite->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    // With the default look the edge is 2 * 3 + 7 = 13 wide and the band 7, inset by 3, which
    // leaves 3 of dark edge on either side of the band.
    edgeSprite_->SetBorder(2.0f * look.edgeWidth + look.bandWidth, look.edge);
    bandSprite_->SetBorder(look.bandWidth, look.band);
    ring_->SetActive(false);
}

std::vector<FocusTarget> KeyFocus::Targets() const {
    // An unset `gather` counts as nothing to focus. Sorting afterwards is what makes front() the
    // top-left start and gives Step its order.
    std::vector<FocusTarget> targets = gather ? gather() : std::vector<FocusTarget>{};
    SortInReadingOrder(targets);
    return targets;
}

// The pointer leads into `targets`, so it is valid only while the caller keeps that list
// unchanged.
const FocusTarget* KeyFocus::Find(const std::vector<FocusTarget>& targets) const {
    if (!focused_) return nullptr;
    const auto it = std::find_if(targets.begin(), targets.end(), [this](const FocusTarget& t) { return t.id == focused_; });
    return it == targets.end() ? nullptr : &*it;
}

void KeyFocus::FocusOn(const FocusTarget& target) {
    focused_ = target.id;
    lastCentre_ = target.centre;
    // Stored together with the centre, so LastPlace can tell whether that centre still belongs to
    // the current group.
    lastScope_ = CurrentScope();
}

std::optional<glm::vec2> KeyFocus::LastPlace() const {
    return CurrentScope() == lastScope_ ? lastCentre_ : std::nullopt;
}

void KeyFocus::Move(glm::vec2 direction) {
    keyMode_ = true;
    const std::vector<FocusTarget> targets = Targets();
    if (targets.empty()) return;
    const FocusTarget* current = Find(targets);
    const std::optional<glm::vec2> last = LastPlace();
    if (!current && !last) return FocusOn(targets.front());
    const glm::vec2 from = current ? current->centre : *last;
    const glm::vec2 fromSize = current ? current->size : glm::vec2(0.0f);
    // When a focused target has no neighbour that way, the focus stays where it is.
    if (const std::optional<std::size_t> next = NearestInDirection(targets, from, direction, fromSize)) {
        return FocusOn(targets[*next]);
    }
    // Nothing that way from where the focus last stood: take the target nearest to it.
    if (!current) FocusOn(Nearest(targets, from));
}

void KeyFocus::FocusNearest() {
    keyMode_ = true;
    const std::vector<FocusTarget> targets = Targets();
    if (targets.empty()) return;
    const std::optional<glm::vec2> last = LastPlace();
    FocusOn(last ? Nearest(targets, *last) : targets.front());
}

void KeyFocus::Step(bool backwards) {
    keyMode_ = true;
    const std::vector<FocusTarget> targets = Targets();
    if (targets.empty()) return;
    const FocusTarget* current = Find(targets);
    const std::size_t count = targets.size();
    std::size_t next = backwards ? count - 1 : 0;
    if (current) {
        const auto index = static_cast<std::size_t>(current - targets.data());
        // Adding count - 1 instead of subtracting 1 keeps the unsigned index from wrapping below
        // zero: of 4 targets, index 0 steps back to (0 + 3) % 4 = 3, and index 3 steps forward to
        // 0.
        next = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    FocusOn(targets[next]);
}

void KeyFocus::Press() {
    keyMode_ = true;
    const std::vector<FocusTarget> targets = Targets();
    // The local list owns the callback while it runs, even if the press changes what `gather`
    // returns. A focus whose target has vanished counts as no focus.
    if (const FocusTarget* current = Find(targets)) {
        if (current->press) current->press();
    } else if (pressWithoutFocus) {
        pressWithoutFocus();
    }
}

void KeyFocus::Update() {
    const input::Input& in = InputSystem::input();
    const bool pointerUsed = in.WentDown(input::MouseButton::Left) || in.WentDown(input::MouseButton::Right) ||
                             std::any_of(in.Touches().begin(), in.Touches().end(), [](const input::Touch& touch) {
                                 return touch.phase == input::TouchPhase::Began;
                             });
    if (pointerUsed) {
        // Done before the keys are read, so a key in the same frame brings the ring back.
        // `lastCentre_` survives, letting an arrow go on from there.
        keyMode_ = false;
        focused_ = nullptr;
    }
    const bool shift = AnyHeld(in, Key::LeftShift, Key::RightShift);
    if (in.WentDown(Key::Left)) Move({-1.0f, 0.0f});
    if (in.WentDown(Key::Right)) Move({1.0f, 0.0f});
    if (in.WentDown(Key::Up)) Move({0.0f, 1.0f});
    if (in.WentDown(Key::Down)) Move({0.0f, -1.0f});
    if (in.WentDown(Key::Tab)) Step(shift);
    if (in.WentDown(Key::Return) || in.WentDown(Key::Space)) Press();
}

void KeyFocus::LateUpdate() {
    if (!ring_) return;
    const FocusTarget* shown = nullptr;
    std::vector<FocusTarget> targets;
    // `gather` is not called here while no ring is due.
    if (keyMode_ && focused_) {
        targets = Targets();
        shown = Find(targets);
        if (!shown) focused_ = nullptr;  // pressed away, or no longer on show
    }
    if (!shown || !root_) {
        if (ring_->activeSelf()) ring_->SetActive(false);
        return;
    }
    // Follows a target that moves, so the next arrow starts from its latest place.
    lastCentre_ = shown->centre;
    const glm::vec2 centre = root_->ScreenToUI(shown->centre);
    // Pixels become UI units before the margin is added on both sides: 100 pixels at 0.5 units
    // each with a margin of 10 give 70.
    const glm::vec2 size = shown->size * root_->unitsPerPixel() + glm::vec2(2.0f * look_.margin);
    const glm::vec3 position(centre, look_.depth);
    if (ring_->transform().localPosition() != position) ring_->transform().SetLocalPosition(position);
    if (edgeSprite_->size() != size) {
        edgeSprite_->SetSize(size);
        bandSprite_->SetSize(size - glm::vec2(2.0f * look_.edgeWidth));
    }
    // Shown last, once position and size are set, so the ring does not appear at its previous
    // place.
    if (!ring_->activeSelf()) ring_->SetActive(true);
}

}  // namespace engine::ui
