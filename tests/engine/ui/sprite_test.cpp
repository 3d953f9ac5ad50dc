#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/sprite_images.hpp"
#include "support/scratch_folder.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

using testing::UiTest;

int Alpha(const render::Image& image, int x, int y) { return image.At(x, y).a; }

TEST(SpriteImages, NineSlicePicturesAreRoundedAtTheCornersAndSolidOrEmptyInTheMiddle) {
    const render::Image fill = SliceFillImage();
    const int n = fill.Width(), mid = n / 2;
    // The picture must be exactly as large as its layout says, since the slices are cut by the
    // layout's measurements.
    EXPECT_EQ(n, FillLayout().size);
    EXPECT_EQ(Alpha(fill, 0, 0), 0);            // outside the rounded corner
    EXPECT_EQ(Alpha(fill, mid, mid), 255);      // the stretched middle
    EXPECT_EQ(Alpha(fill, mid, 0), 255);        // the straight top edge reaches the border
    EXPECT_EQ(Alpha(fill, 19, 19), 255);        // well inside the quarter circle (radius 64)
    EXPECT_EQ(Alpha(fill, 17, 17), 0);          // outside it: 64 - 64/sqrt(2) = 18.7
    // The middle of this pixel is at 18.5, which is 45.5 * sqrt(2) = 64.3 from the circle's centre
    // at (64, 64). That is just past the radius, so the edge crosses the pixel and its alpha lies
    // between the extremes.
    EXPECT_GT(Alpha(fill, 18, 18), 0);          // the edge pixel, partly covered
    EXPECT_LT(Alpha(fill, 18, 18), 255);

    // The argument makes an outline 6 pixels wide: row 2 lies in the band, row 8 is past it, and
    // the middle stays empty.
    const render::Image ring = SliceFillImage(6);
    EXPECT_EQ(Alpha(ring, mid, mid), 0);
    EXPECT_EQ(Alpha(ring, mid, 2), 255);
    EXPECT_EQ(Alpha(ring, mid, 8), 0);

    const render::Image shadow = SliceShadowImage(32);
    const int s = shadow.Width();
    EXPECT_EQ(s, ShadowLayout(32).size);
    EXPECT_EQ(Alpha(shadow, s / 2, s / 2), 255);
    EXPECT_EQ(Alpha(shadow, s / 2, 0), 0);
    int previous = 0;
    // Equal neighbours are allowed, so the fade may level off but never dip. It runs over twice
    // the blur of 32, and the checks below want a middling alpha at the halfway row.
    for (int y = 0; y <= 64; y += 4) {  // fades in steadily from the edge
        EXPECT_GE(Alpha(shadow, s / 2, y), previous);
        previous = Alpha(shadow, s / 2, y);
    }
    EXPECT_GT(Alpha(shadow, s / 2, 32), 60);
    EXPECT_LT(Alpha(shadow, s / 2, 32), 200);
}

TEST(SpriteImages, EveryIconDrawsItsOwnShapeInsideItsBox) {
    constexpr int kSize = 64;
    std::vector<render::Image> images;
    // Walks the enum by number, so an icon is covered only if its value lies between Check and
    // Play, and each value in between must be a real icon.
    for (int i = static_cast<int>(Icon::Check); i <= static_cast<int>(Icon::Play); ++i) {
        const Icon icon = static_cast<Icon>(i);
        SCOPED_TRACE(std::string(IconName(icon)));
        EXPECT_FALSE(IconName(icon).empty());
        const render::Image image = IconImage(icon, kSize);
        int covered = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) covered += Alpha(image, x, y) > 128 ? 1 : 0;
        }
        // Of 4096 pixels, more than 341 and fewer than 2730 must be mostly opaque, which rules out
        // a blank picture and a filled box.
        EXPECT_GT(covered, kSize * kSize / 12);
        EXPECT_LT(covered, kSize * kSize * 2 / 3);
        for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
            EXPECT_EQ(Alpha(image, x, y), 0);
        }
        // Each icon is compared with those drawn before it. More than 81 pixels must differ by
        // over half the alpha range, so two icons cannot share a shape or differ only in
        // smoothing.
        for (const render::Image& other : images) {
            int differing = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) differing += std::abs(Alpha(image, x, y) - Alpha(other, x, y)) > 128;
            }
            EXPECT_GT(differing, kSize * kSize / 50);
        }
        images.push_back(image);
    }
}

class SpriteTest : public UiTest {};

// The sprites' pictures are painted once and kept in the picture cache, so that a later start
// reads them: a stored copy marked by hand comes back marked.
TEST_F(SpriteTest, PicturesArePaintedOnceAndThenReadFromThePictureCache) {
    test_support::ScratchFolder folder;
    // A stamp of its own, as a browser's page hands over, so that both builds keep pictures.
    RenderSystem::Get().pictures().SetStamp("sprite-test-build");
    RenderSystem::Get().pictures().SetFolder(folder.path());
    const auto painted = SpriteImages().IconTexture(Icon::Check)->Pixels();
    const std::filesystem::path file =
        RenderSystem::Get().pictures().FileFor("sprite-icon-" + std::string(IconName(Icon::Check)));
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_GE(painted.size(), 4u);
    const char red[4] = {'\xff', 0, 0, '\xff'};
    {
        std::fstream stored(file, std::ios::in | std::ios::out | std::ios::binary);
        stored.seekp(-4, std::ios::end);
        stored.write(red, 4);
    }
    const auto read = SpriteImages().IconTexture(Icon::Check)->Pixels();
    ASSERT_EQ(read.size(), painted.size());
    EXPECT_TRUE(std::equal(painted.begin(), painted.end() - 4, read.begin()));
    EXPECT_TRUE(std::equal(read.end() - 4, read.end(), reinterpret_cast<const unsigned char*>(red)));
}

TEST_F(SpriteTest, ReadsItsSizeBackAndDrawsShadowBodyAndOutlineInThatOrder) {
    UIRoot* root = MakeRoot();
    auto* card = GameObject::Create("Card", &root->transform())->AddComponent<Sprite>();
    card->SetSize({600, 400});
    // Setting the height alone must leave the width from SetSize as it was.
    card->SetHeight(715);
    EXPECT_EQ(card->height(), 715.0f);
    EXPECT_EQ(card->width(), 600.0f);
    card->SetShadow(SpriteShadow{});
    card->SetBorder(3.0f, render::ColorFromHex(0xE8B04B));
    render::DrawList list;
    card->Collect(list, {});
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_LT(list.items[0].sortingOrder, list.items[1].sortingOrder);
    EXPECT_LT(list.items[1].sortingOrder, list.items[2].sortingOrder);
    for (const auto& item : list.items) EXPECT_TRUE(item.material->Blended());
    // The shadow reaches past the card by its blur and is moved by its offset.
    float lowest = 0.0f;
    for (const glm::vec3& p : list.items[0].mesh->Data().positions) lowest = std::min(lowest, p.y);
    // Half of 715 is 357.5, and the default shadow adds 24 and 10, so its lowest point is at
    // -391.5.
    EXPECT_FLOAT_EQ(lowest, -715.0f / 2 - 24.0f - 10.0f);
}

// Later siblings draw over earlier ones, children over their parents, whatever the creation order.
TEST_F(SpriteTest, DrawsInHierarchyOrder) {
    UIRoot* root = MakeRoot();
    GameObject* first = GameObject::Create("First", &root->transform());
    GameObject* second = GameObject::Create("Second", &root->transform());
    // The second object gets its sprite first, so an order taken from creation would fail the
    // checks below.
    auto* secondSprite = second->AddComponent<Sprite>();
    auto* firstSprite = first->AddComponent<Sprite>();
    auto* caption = GameObject::Create("Caption", &first->transform())->AddComponent<Label>();
    engine_.StepFixed();
    // The label's text is drawn by a TextMesh on the same object, so that is where its sorting
    // order is read.
    const int captionOrder = caption->gameObject().GetComponent<TextMesh>()->sortingOrder;
    EXPECT_LT(firstSprite->sortingOrder, captionOrder);
    EXPECT_LT(captionOrder, secondSprite->sortingOrder);
    // Shadow and outline fit between two renderers.
    EXPECT_GE(captionOrder - firstSprite->sortingOrder, 3);
}

}  // namespace
}  // namespace engine::ui
