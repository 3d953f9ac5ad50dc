#pragma once
// A headless engine with a screen of chosen size, the systems the interface talks to, a
// three-language string table, and a UI root; plus taps and pointer moves through the real
// input path (queued driver input, gesture recogniser, taps).
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine::ui::testing {

inline constexpr std::string_view kTable =
    "KEY,English,Chinese-T,Chinese-S\n"
    "k_btnUndo,Undo,悔棋,悔棋\n"
    "k_step,turns,步,步\n"
    "k_title,Sternhalma,跳棋,跳棋\n";

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(platform::Size screen = {1080, 1920}) {
        auto platform = std::make_unique<platform::NullPlatform>();
        platform->SetScreenSize(screen);
        platform_ = platform.get();
        engine_.AddSystem(std::make_unique<PlatformSystem>(std::move(platform)));
        InputSystem::Get();
        TweenSystem::Get();
        RenderSystem::Get();
        auto table = std::make_unique<Localization>("English");
        table->LoadText(kTable, "test table");
        Localization::Install(std::move(table));
        RenderSystem::Get().fonts().AddCharacters(kTable);
    }
    ~UiTest() override { Localization::Install(nullptr); }

    UIRoot* MakeRoot() {
        GameObject* o = GameObject::Create("UI Root");
        return o->AddComponent<UIRoot>();
    }
    void SetScreen(platform::Size size) { platform_->SetScreenSize(size); }

    // A one-finger tap at a screen point: down in one frame, up in the next.
    void Tap(glm::vec2 screen) {
        InputSystem::Get().Queue([screen](input::Input& in) { in.TouchDown(7, screen); });
        engine_.StepFixed();
        InputSystem::Get().Queue([screen](input::Input& in) { in.TouchUp(7, screen); });
        engine_.StepFixed();
    }

    Engine engine_;
    platform::NullPlatform* platform_ = nullptr;
};

}  // namespace engine::ui::testing
