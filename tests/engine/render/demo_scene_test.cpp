// The demo scene at phone size, checked where things project, and saved as
// /tmp/render_demo.png for a look.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "demo_scene.hpp"
#include "gl_window.hpp"

namespace engine::render {
namespace {

using testing::DemoScene;
using testing::PixelAt;

// Renders the demo scene twice into one offscreen target, without and with the jump trail, and
// keeps both pictures for the whole suite. The tests only read those shared images: they project
// world points through the board camera, or use fixed pixels and the title's rectangle, and judge
// the colours found there. Suite set-up must therefore have run to its end before a test body
// touches the static pointers.
constexpr glm::ivec2 kSize{1080, 1440};

// Compares red, green and blue only; alpha is dropped.
float Distance(Rgba8 a, Color b) { return glm::length(glm::vec3(ToColor(a)) - glm::vec3(b)); }

class DemoFrame : public testing::RendererTest {
protected:
    static void SetUpTestSuite() {
        testing::RendererTest::SetUpTestSuite();
        // Without a renderer the four pointers stay null, which the deletes in the tear-down
        // accept.
        if (!renderer) return;
        fonts = new FontLibrary();
        scene = new DemoScene(*fonts, kSize);
        RenderTarget target(kSize.x, kSize.y, 4);
        const PixelRect all{0, 0, static_cast<float>(kSize.x), static_cast<float>(kSize.y)};
        renderer->RenderFrame(scene->Frame(&target, false));
        // The pixels must be read before the next frame is drawn, because both frames use the same
        // target.
        withoutTrail = new Image(renderer->ReadPixels(&target, all));
        renderer->RenderFrame(scene->Frame(&target));
        frame = new Image(renderer->ReadPixels(&target, all));
        SavePng(*frame, "/tmp/render_demo.png");
    }
    static void TearDownTestSuite() {
        delete frame;
        delete withoutTrail;
        // The scene was built with a reference to the fonts, so it goes before them.
        delete scene;
        delete fonts;
        frame = withoutTrail = nullptr;
        scene = nullptr;
        fonts = nullptr;
        testing::RendererTest::TearDownTestSuite();
    }
    static Rgba8 At(const Image& image, glm::vec3 world) {
        const glm::vec3 screen = CameraView(scene->BoardCamera(), kSize).WorldToScreenPoint(world);
        // The casts cut off the fraction: a projection at 540.7 reads column 540.
        return PixelAt(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    static FontLibrary* fonts;
    static DemoScene* scene;
    static Image* frame;
    static Image* withoutTrail;
};
FontLibrary* DemoFrame::fonts = nullptr;
DemoScene* DemoFrame::scene = nullptr;
Image* DemoFrame::frame = nullptr;
Image* DemoFrame::withoutTrail = nullptr;

TEST_F(DemoFrame, EachBallShowsItsSeatColourWhereItProjects) {
    // Stops here on a wrong count, since an empty list would pass the loop below unchecked.
    ASSERT_EQ(scene->Balls().size(), 62u);
    for (const auto& ball : scene->Balls()) {
        const Rgba8 pixel = At(*withoutTrail, ball.centre);  // the trail crosses one ball
        int nearest = 0;
        for (int seat = 1; seat < 6; ++seat) {
            // Strictly less, so on a tie the lower seat number stays.
            if (Distance(pixel, DemoScene::SeatColor(seat)) < Distance(pixel, DemoScene::SeatColor(nearest))) {
                nearest = seat;
            }
        }
        EXPECT_EQ(nearest, ball.seat) << "ball at " << ball.centre.x << ", " << ball.centre.y << " shows "
                                      << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
        // Being nearest to the right seat is not enough: a washed-out colour could still be that,
        // so the distance is limited too.
        EXPECT_LT(Distance(pixel, DemoScene::SeatColor(ball.seat)), 0.3f);
    }
}

TEST_F(DemoFrame, BackgroundAndWoodShowAroundTheBalls) {
    // Past the star's tips: the dark blue background gradient.
    for (const glm::ivec2 corner : {glm::ivec2(8, 700), glm::ivec2(1070, 700), glm::ivec2(540, 1000)}) {
        const Color c = ToColor(PixelAt(*frame, corner.x, corner.y));
        EXPECT_GT(c.b, c.r) << corner.x << ", " << corner.y;
        EXPECT_LT(c.r, 0.25f);
    }
    // Between holes of the centre: warm wood.
    const Color wood = ToColor(At(*frame, scene->BoardPoint()));
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    EXPECT_GT(wood.r, 0.5f);
}

TEST_F(DemoFrame, TheTrailTintsWhatLiesBehindIt) {
    const glm::vec3 screen = CameraView(scene->BoardCamera(), kSize).WorldToScreenPoint(scene->TrailMiddle());
    const Rgba8 with = PixelAt(*frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    const Rgba8 without = PixelAt(*withoutTrail, static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(Distance(with, ToColor(without)), 0.1f);
    // A change alone could be mere darkening; the pixel must also move towards the colour of seat
    // 0.
    EXPECT_LT(Distance(with, DemoScene::SeatColor(0)), Distance(without, DemoScene::SeatColor(0)));
}

TEST_F(DemoFrame, TitleTextIsWhiteWithADarkOutline) {
    const PixelRect title = scene->TitleRect();
    int white = 0, dark = 0;
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
            const Rgba8 p = PixelAt(*frame, x, y);
            if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
            // Blended edge pixels between the two limits count as neither white nor dark.
            if (p.r < 30 && p.g < 30 && p.b < 40) ++dark;
        }
    }
    const float area = title.width * title.height;
    // For a title of 400 by 100 pixels this asks for more than 3200 white and 400 dark ones; an
    // empty rectangle fails, as 0 is not above 0.
    EXPECT_GT(static_cast<float>(white), area * 0.08f);
    EXPECT_GT(static_cast<float>(dark), area * 0.01f);
}

}  // namespace
}  // namespace engine::render
