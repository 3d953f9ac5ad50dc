// The rooms' marbles, in the real main menu: coarse while the rooms are thumbnails on the
// table, fine for the room that is opened, coarse again once it is closed.
#include <gtest/gtest.h>

#include <string>

#include "camera/object_on_touch.hpp"
#include "content/marble_detail.hpp"
#include "engine/runtime/renderable.hpp"
#include "game/menus_fixture.hpp"
#include "menus/config_game_room.hpp"

namespace {

class RoomMarbles : public menutest::MenuTest {
protected:
    RoomMarbles() : MenuTest(menutest::MenuArt::Real) {}

    // Whether every corner of room `index` draws the fine marbles (true), every one the coarse
    // ones (false); fails the test on a mixture.
    bool Fine(int index) {
        int fine = 0;
        for (const ObjectOnTouch* corner : room(index)->corner) {
            const auto* detail = corner->gameObject().GetComponent<content::MarbleDetail>();
            const auto* renderer = corner->gameObject().GetComponent<engine::MeshRenderer>();
            EXPECT_NE(detail->coarse, detail->fine);
            EXPECT_TRUE(renderer->mesh == detail->coarse || renderer->mesh == detail->fine);
            if (renderer->mesh == detail->fine) ++fine;
        }
        EXPECT_TRUE(fine == 0 || fine == ConfigGameRoom::kSeatCount) << "room " << index << ": " << fine;
        return fine == ConfigGameRoom::kSeatCount;
    }
};

TEST_F(RoomMarbles, AnOpenRoomDrawsFineMarblesAndTheThumbnailsCoarseOnes) {
    const engine::platform::Size screens[] = {{1080, 1920}, {1080, 1440}, {1920, 1080}};
    for (const auto screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Start(screen);
        Press("Start");
        Wait(0.5);
        for (int index = 0; index < 6; ++index) EXPECT_FALSE(Fine(index)) << "thumbnail " << index;

        Tap(room(2)->board);
        Wait(0.5);
        for (int index = 0; index < 6; ++index) EXPECT_EQ(Fine(index), index == 2) << "room 2 open, " << index;

        Press("Return");
        Wait(0.5);
        for (int index = 0; index < 6; ++index) EXPECT_FALSE(Fine(index)) << "room 2 closed, " << index;
    }
}

}  // namespace
