/*
 * Builds the option buttons from one table, whose order is their order down the screen.
 * CreateOptionToggles adds the MainOptionMenu to the panel, then makes a button for each row, has
 * it call the row's operation on the panel, and stores its caption label in the component.
 */
#include "content/option_toggles.hpp"

#include <array>

#include "engine/ui/button.hpp"
#include "engine/ui/localized_label.hpp"
#include "engine/ui/ui_factory.hpp"
#include "menus/main_option_menu.hpp"

namespace content {
namespace {

struct Toggle {
    const char* name;
    engine::ui::Icon icon;
    const char* onKey;
    const char* operation;
    // A pointer to member, so that one loop can fill a different caption field for each row.
    engine::ui::LocalizedLabel* MainOptionMenu::*caption;
};

// The operations are plain text, not checked at build time, so their exact spelling matters.
constexpr std::array<Toggle, 4> kToggles{{
    {"Music", engine::ui::Icon::Music, "k_musicOn", "OnClickMuiscButton", &MainOptionMenu::MusicKey},
    {"Sound", engine::ui::Icon::Sound, "k_soundOn", "OnClickSoundButton", &MainOptionMenu::SoundKey},
    {"View", engine::ui::Icon::Cube3D, "k_3dViewOn", "OnClickChangeViewButton", &MainOptionMenu::ViewKey},
    {"LongJump", engine::ui::Icon::Jump, "k_longJump", "OnClickChangeLongJumpRuleButton", &MainOptionMenu::ruleKey},
}};

}  // namespace

MainOptionMenu* CreateOptionToggles(engine::GameObject* panel, engine::Transform* buttonParent,
                                    const OptionToggleLayout& layout) {
    auto* options = panel->AddComponent<MainOptionMenu>();
    for (std::size_t k = 0; k < kToggles.size(); ++k) {
        const Toggle& toggle = kToggles[k];
        // With the default spacing the centres lie at 0, -120, -240 and -360 from the top.
        const glm::vec2 at = layout.top - glm::vec2(0.0f, layout.spacing * static_cast<float>(k));
        engine::ui::Button* button = engine::ui::CreateButton(
            buttonParent,
            engine::ui::ButtonSpec{toggle.name, layout.buttonSize, toggle.icon, toggle.onKey, engine::ui::ButtonStyle::Secondary},
            at, panel, toggle.operation);
        // Relies on the button having a child named "Label" that carries the LocalizedLabel.
        options->*toggle.caption = button->transform().Find("Label")->gameObject().GetComponent<engine::ui::LocalizedLabel>();
    }
    return options;
}

}  // namespace content
