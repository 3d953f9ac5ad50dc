#include <gtest/gtest.h>

#include "engine/runtime/camera.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/ui_root.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using testing::UiTest;

struct ScreenCase {
    platform::Size screen;
    int layoutWidth;
    float uiHeight;
    float uiWidth;         // the layout width, or wider on a screen wider than tall
    float defaultUiWidth;  // the same for the default layout width of 1080
};

class UIRootLayout : public UiTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    UIRootLayout() : UiTest(GetParam().screen) {}
};

// The root spans its layout width across the screen, its camera shows exactly the UI units the
// conversions name, and anchors follow the layout.
TEST_P(UIRootLayout, FitsTheScreenAndConvertsPointsBothWays) {
    const ScreenCase& c = GetParam();
    UIRoot* root = MakeRoot();
    GameObject* bar = GameObject::Create("Bar", &root->transform());
    auto* anchor = bar->AddComponent<Anchor>();
    anchor->side = AnchorSide::Bottom;
    anchor->pixelOffset = {0.0f, 50.0f};
    anchor->Apply();
    EXPECT_NEAR(root->uiWidth(), c.defaultUiWidth, 1e-2);
    root->SetManualWidth(c.layoutWidth);

    const float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    EXPECT_NEAR(root->uiWidth(), c.uiWidth, 1e-2);
    EXPECT_NEAR(root->uiHeight(), c.uiHeight, 1e-2);
    EXPECT_FLOAT_EQ(root->unitsPerPixel(), root->uiWidth() / w);

    const glm::vec2 corner = root->ScreenToUI({0.0f, 0.0f});
    EXPECT_NEAR(corner.x, -c.uiWidth / 2.0f, 1e-2);
    EXPECT_NEAR(corner.y, -c.uiHeight / 2.0f, 1e-2);
    const glm::vec2 centre = root->ScreenToUI({w / 2, h / 2});
    EXPECT_NEAR(glm::length(centre), 0.0f, 1e-3);

    // A widget at UI point p is drawn at the screen point the conversion gives.
    const glm::vec2 p(200.0f, -300.0f);
    const glm::vec3 drawn = root->camera()->WorldToScreenPoint(root->transform().TransformPoint({p, 0.0f}));
    const glm::vec2 expected = root->UIToScreen(p);
    EXPECT_NEAR(drawn.x, expected.x, 1e-2);
    EXPECT_NEAR(drawn.y, expected.y, 1e-2);
    EXPECT_NEAR(glm::length(root->ScreenToUI(expected) - p), 0.0f, 1e-3);

    // The bottom anchor moved with the new layout: 50 pixels above the bottom edge.
    const glm::vec3 barOnScreen = root->camera()->WorldToScreenPoint(bar->transform().position());
    EXPECT_NEAR(barOnScreen.y, 50.0f, 1e-2);
    EXPECT_NEAR(barOnScreen.x, w / 2, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIRootLayout,
                         ::testing::Values(ScreenCase{{1536, 2048}, 1100, 1100.0f * 2048.0f / 1536.0f, 1100.0f, 1080.0f},
                                           ScreenCase{{1080, 1920}, 1080, 1920.0f, 1080.0f, 1080.0f},
                                           // Phones turned sideways: 1400 units high, however wide.
                                           ScreenCase{{1688, 780}, 1100, 1400.0f, 1400.0f * 1688.0f / 780.0f,
                                                      1400.0f * 1688.0f / 780.0f},
                                           ScreenCase{{1920, 1080}, 3000, 1080.0f * 3000.0f / 1920.0f, 3000.0f,
                                                      1400.0f * 1920.0f / 1080.0f}));

class UIRootTest : public UiTest {};

TEST_F(UIRootTest, DrawsWithAnOrthographicCameraAboveTheSceneOnTheUiLayerOnly) {
    UIRoot* root = MakeRoot();
    Camera* cam = root->camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(&cam->transform().parent()->gameObject(), &root->gameObject());
    EXPECT_EQ(cam->settings.projection, render::Projection::Orthographic);
    EXPECT_EQ(cam->settings.clear, render::ClearMode::DepthOnly);
    EXPECT_GT(cam->settings.depth, 0.0f);
    const int ui = RenderSystem::NameToLayer("UI");
    EXPECT_TRUE(cam->settings.SeesLayer(ui));
    EXPECT_FALSE(cam->settings.SeesLayer(0));
    EXPECT_EQ(UIRoot::Find(), root);

    // Children left on the default layer join the UI layer before they are drawn.
    GameObject* child = GameObject::Create("Panel", &root->transform());
    engine_.StepFixed();
    EXPECT_EQ(child->layer(), ui);
}

TEST_F(UIRootTest, AnchorsFollowAResizedScreenAndAChangedPixelOffset) {
    UIRoot* root = MakeRoot();
    GameObject* corner = GameObject::Create("TopRight", &root->transform());
    auto* anchor = corner->AddComponent<Anchor>();
    anchor->side = AnchorSide::TopRight;
    engine_.StepFixed();
    EXPECT_NEAR(corner->transform().localPosition().x, 540.0f, 1e-3);
    EXPECT_NEAR(corner->transform().localPosition().y, 960.0f, 1e-3);

    SetScreen({1536, 2048});  // 1080 units across 1536 pixels: 1440 units high
    engine_.StepFixed();
    EXPECT_NEAR(corner->transform().localPosition().y, 720.0f, 1e-3);
    EXPECT_NEAR(root->camera()->settings.orthographicSize, 720.0f, 1e-3);

    anchor->pixelOffset = {-153.6f, -307.2f};  // 108 and 216 units at this size
    engine_.StepFixed();
    EXPECT_NEAR(corner->transform().localPosition().x, 540.0f - 108.0f, 1e-3);
    EXPECT_NEAR(corner->transform().localPosition().y, 720.0f - 216.0f, 1e-3);
}

}  // namespace
}  // namespace engine::ui
