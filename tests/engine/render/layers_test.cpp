/*
 * Checks the table that gives layer names an index from 0 to 31 and turns sets of names into bit
 * masks. Failed lookups and additions answer -1 or an empty name.
 */
#include "engine/render/layers.hpp"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(LayerTable, StartsWithTheEngineLayers) {
    const LayerTable layers;
    EXPECT_EQ(layers.Index("Default"), 0);
    EXPECT_EQ(layers.Index("UI"), 5);
    EXPECT_EQ(layers.Index("SelectedLayer"), -1);
    EXPECT_EQ(layers.Name(0), "Default");
    // A free index and one past the end both give an empty name.
    EXPECT_EQ(layers.Name(1), "");
    EXPECT_EQ(layers.Name(40), "");
}

TEST(LayerTable, AddNamesTheFirstFreeIndexOnce) {
    LayerTable layers;
    EXPECT_EQ(layers.Add("SelectedLayer"), 1);
    EXPECT_EQ(layers.Add("BallSelectedLayer"), 2);
    EXPECT_EQ(layers.Add("SelectedLayer"), 1);
    EXPECT_EQ(layers.Add(""), -1);
    // Index 0 gives 0b001 and index 2 gives 0b100; the unknown name adds no bit.
    EXPECT_EQ(layers.Mask({"Default", "BallSelectedLayer", "Nothing"}), 0b101u);
}

TEST(LayerTable, SetRefusesIndicesOutOfRangeAndNamesInUse) {
    LayerTable layers;
    EXPECT_TRUE(layers.Set(8, "Background"));
    EXPECT_EQ(layers.Index("Background"), 8);
    EXPECT_FALSE(layers.Set(9, "Background"));
    EXPECT_FALSE(layers.Set(32, "Far"));
    EXPECT_TRUE(layers.Set(8, "Background"));  // the same name on its own index
}

TEST(LayerTable, AddReportsAFullTable) {
    LayerTable layers;
    // The engine's own layers already hold some indices, so the table is full before this loop
    // ends.
    for (int i = 0; i < LayerTable::kCount; ++i) layers.Add("L" + std::to_string(i));
    EXPECT_EQ(layers.Add("OneTooMany"), -1);
    EXPECT_EQ(LayerTable::Bit(31), 0x80000000u);
    EXPECT_EQ(LayerTable::Bit(-1), 0u);
}

}  // namespace
}  // namespace engine::render
