// The promotion strip's pictures in the real menu: a start makes none of them, and each is
// the painter's picture when first asked for (as when first drawn).
#include <gtest/gtest.h>

#include <algorithm>

#include "content/promo_art.hpp"
#include "device/game_settings_file.hpp"
#include "device/other_games_button.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/menus_fixture.hpp"
#include "menus/main_menu.hpp"

namespace {

class MenuPictures : public menutest::MenuTest {
protected:
    // Only the game's own art gives the strip real pictures; the plain menu's picture sprite is
    // left without one.
    MenuPictures() : MenuTest(menutest::MenuArt::Real) {}
};

TEST_F(MenuPictures, ThePromotionsPicturesAreMadeOnlyWhenFirstNeeded) {
    Start();
    const auto& images = engine::ui::UISystem::Get().images();
    const auto& promotion = GameSettingsFile::Get().promotion;
    // An empty list would pass the loop below without checking anything, and a single entry would
    // cover no picture beyond the strip's own.
    ASSERT_GE(promotion.size(), 2u);
    for (const PromotedApp& app : promotion) {
        const auto picture = images.Picture(app.picture);
        ASSERT_TRUE(picture) << app.picture;
        // Checked before anything here calls Pixels(), because that call makes the picture and
        // ends the pending state.
        EXPECT_TRUE(picture->Pending()) << app.picture << " is made at start";
    }
    const auto* strip = menu()->otherGames->GetComponent<OtherGamesButton>();
    ASSERT_TRUE(strip->button->gameObject().activeInHierarchy());
    const std::string& shown = strip->button->spriteName();
    const auto picture = images.Picture(shown);
    const auto painted = content::promo_art::PictureFor(shown);
    const auto& pixels = picture->Pixels();
    EXPECT_FALSE(picture->Pending());
    // Four bytes to a pixel. The sizes must agree before std::equal runs, since it reads as many
    // painted bytes as `pixels` holds.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(painted.Width() * painted.Height() * 4));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), painted.Bytes()));
}

}  // namespace
