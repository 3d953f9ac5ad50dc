/*
 * Builds a self-contained scene from the UI toolkit: a main camera, then a UI root under which the
 * backdrop, title mark, rules card and bottom bar are placed. Texts are given as localization keys
 * and looks come from one default Theme passed to the helpers that need it. The one button wired
 * to an action is Language, which reaches the LanguageCycler on the root object by method name;
 * the others pass a null target.
 */
#include "content/ui_sample.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/render/procedural.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/ui/ui_system.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::ui::ButtonSpec;
using engine::ui::ButtonStyle;
using engine::ui::Icon;

constexpr const char* kBackdropPicture = "ui-sample-backdrop";
constexpr float kLayoutWidth = 1080.0f;

// Cycles the interface language when its button is pressed.
class LanguageCycler : public engine::Component {
public:
    // The name given here must match the one CreateRulesCard passes for the Language button, since
    // the button knows the method only by that string.
    LanguageCycler() { Expose("NextLanguage", &LanguageCycler::NextLanguage); }
    void NextLanguage() {
        static constexpr std::array<const char*, 3> kLanguages{"English", "Chinese-T", "Chinese-S"};
        auto& table = engine::Localization::Shared();
        // Starts at 0, so a current language outside the list moves to English. From Chinese-S,
        // index 2, (2 + 1) % 3 also leads back to English.
        std::size_t next = 0;
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            if (table.language() == kLanguages[i]) next = (i + 1) % kLanguages.size();
        }
        table.SetLanguage(kLanguages[next]);
    }
};

void CreateBackdrop(engine::ui::UIRoot* root) {
    auto& images = engine::ui::UISystem::Get().images();
    // The picture is registered once by name; building the scene again uses the one already there.
    if (!images.Picture(kBackdropPicture)) {
        images.RegisterPicture(kBackdropPicture,
                               std::make_shared<engine::render::Texture>(engine::render::RadialGradientImage(
                                   256, 256, engine::render::ColorFromHex(0x155E63), engine::render::ColorFromHex(0x0B1630),
                                   1.35f, 1.3f)));
    }
    auto* backdrop = engine::ui::CreateObject("Backdrop", &root->transform())->AddComponent<engine::ui::Sprite>();
    backdrop->SetSpriteName(kBackdropPicture);
    // 40 units over the layout in each direction, so a centred backdrop reaches 20 past every
    // edge.
    backdrop->SetSize({root->uiWidth() + 40.0f, root->uiHeight() + 40.0f});
}

// `top` is the height of the mark's own origin, with the star 70 above it and the name 20 below.
// In a layout 1920 high the caller passes 760, which puts the star at 830 and the name at 740.
void CreateTitleMark(engine::Transform* parent, float top, const engine::ui::Theme& theme) {
    GameObject* mark = engine::ui::CreateObject("Title", parent, {0.0f, top});
    auto* star = engine::ui::CreateObject("Star", &mark->transform(), {0.0f, 70.0f})->AddComponent<engine::ui::Sprite>();
    star->SetIcon(Icon::Star6);
    star->SetSize({84.0f, 84.0f});
    star->SetColor(theme.accent);
    engine::ui::CreateText(&mark->transform(), "Name", "k_title", {0.0f, -20.0f}, 84.0f, true, 0.0f, theme);
}

// Positions are measured from the card's centre, so its edges lie at 460 and 450 units.
// `controller` must be the object that holds the LanguageCycler.
void CreateRulesCard(engine::Transform* parent, GameObject* controller, const engine::ui::Theme& theme) {
    const glm::vec2 size(920.0f, 900.0f);
    engine::ui::Sprite* card = engine::ui::CreateCard(parent, "Rules Card", size, {0.0f, -30.0f}, theme);
    engine::Transform* inside = &card->transform();
    const float top = size.y * 0.5f;

    engine::ui::CreateText(inside, "Heading", "k_howToPlay", {0.0f, top - 80.0f}, theme.titleSize, true, 0.0f, theme);
    auto* rule = engine::ui::CreateObject("Underline", inside, {0.0f, top - 128.0f})->AddComponent<engine::ui::Sprite>();
    rule->SetShape(engine::ui::SpriteShape::Pill);
    rule->SetSize({150.0f, 8.0f});
    rule->SetColor(theme.accent);

    auto* paragraph = engine::ui::CreateText(inside, "Paragraph", "k_rulesText", {-380.0f, top - 170.0f}, theme.bodySize,
                                             false, 760.0f, theme);
    // Left alignment and a top anchor make the position the paragraph's upper left corner, so a
    // longer translation grows downwards. Starting at -380 with a width of 760 leaves 80 units
    // free on both sides of the card.
    paragraph->label()->SetAlignment(engine::render::TextAlign::Left);
    paragraph->label()->SetVerticalAnchor(engine::render::TextAnchor::Top);
    paragraph->label()->SetLineSpacing(1.2f);

    const std::array<Icon, 6> chips{Icon::Music, Icon::Sound, Icon::Cube3D, Icon::Jump, Icon::Star, Icon::Back};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        // 2.5 is the middle index of six chips: x runs from -310 to 310, with 28 units between
        // chips 96 wide.
        const float x = (static_cast<float>(i) - 2.5f) * 124.0f;
        engine::ui::CreateButton(inside, {"Chip " + std::to_string(i), {96.0f, 96.0f}, chips[i], "", ButtonStyle::Round},
                                 {x, -70.0f}, nullptr, "", theme);
    }

    engine::ui::CreateButton(inside, {"Play", {640.0f, 112.0f}, Icon::Play, "k_start", ButtonStyle::Primary},
                             {0.0f, -210.0f}, nullptr, "", theme);
    // Options covers -320 to -10 and Language 10 to 320, so together they line up with the edges
    // of the Play button, 640 wide, above them.
    engine::ui::CreateButton(inside, {"Options", {310.0f, 100.0f}, Icon::Gear, "k_options", ButtonStyle::Secondary},
                             {-165.0f, -345.0f}, nullptr, "", theme);
    engine::ui::CreateButton(inside, {"Language", {310.0f, 100.0f}, Icon::Flag, "k_language", ButtonStyle::Secondary},
                             {165.0f, -345.0f}, controller, "NextLanguage", theme);
    // The centre lies 62 units in from the corner and the button is 76 across, which leaves 24
    // units to the card's top and right edges.
    engine::ui::CreateButton(inside, {"Close", {76.0f, 76.0f}, Icon::Close, "", ButtonStyle::Round},
                             {size.x * 0.5f - 62.0f, top - 62.0f}, nullptr, "", theme);
}

void CreateBar(engine::ui::UIRoot* root, const engine::ui::Theme& theme) {
    const float height = 190.0f;
    // Wider than the layout by 40, so the bar's ends lie 20 units beyond both sides.
    engine::ui::Sprite* bar = engine::ui::CreateBottomBar(&root->transform(), "Bar", kLayoutWidth + 40.0f, height, theme);
    struct Item {
        const char* name;
        Icon icon;
        const char* key;
    };
    const std::array<Item, 5> items{Item{"Finish", Icon::Check, "k_btnFinish"}, Item{"Undo", Icon::Undo, "k_btnUndo"},
                                    Item{"Pass", Icon::Pass, "k_btnPass"}, Item{"Home View", Icon::Home, "k_btnHome"},
                                    Item{"Options", Icon::Gear, "k_btnOptions"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // 2.0 is the middle index of five items, so a change in their number needs a new centre.
        // Here x runs from -408 to 408, and the outer buttons end at 502, inside the layout's half
        // width of 540.
        const float x = (static_cast<float>(i) - 2.0f) * 204.0f;
        engine::ui::CreateButton(&bar->transform(), {items[i].name, {188.0f, 150.0f}, items[i].icon, items[i].key,
                                                     ButtonStyle::BarItem},
                                 {x, 0.0f}, nullptr, "", theme);
    }
}

}  // namespace

void BuildUiSampleScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The same colour as the backdrop gradient's second one, so whatever the backdrop leaves
    // uncovered blends with it.
    camera->settings.background = engine::render::ColorFromHex(0x0B1630);
    camera->isMain = true;

    GameObject* rootObject = GameObject::Create("UI Root");
    auto* root = rootObject->AddComponent<engine::ui::UIRoot>();
    // Set before the helpers below read uiWidth and uiHeight for their sizes and positions.
    root->SetManualWidth(static_cast<int>(kLayoutWidth));
    auto* controller = rootObject->AddComponent<LanguageCycler>();

    const engine::ui::Theme theme;
    CreateBackdrop(root);
    CreateTitleMark(&rootObject->transform(), root->uiHeight() * 0.5f - 200.0f, theme);
    CreateRulesCard(&rootObject->transform(), &controller->gameObject(), theme);
    CreateBar(root, theme);
}

}  // namespace content
