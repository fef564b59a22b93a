// The ground atlas's bookkeeping of slots, without a GPU: the lowest free
// slot is taken first, a page is added only when every page is full, and the
// last pages are given up once nothing is in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/GroundAtlas.h"

namespace {

using platform::GroundSlots;

TEST(GroundSlots, TakesTheLowestFreeSlotAndGivesUpEmptyLastPages) {
    GroundSlots slots(4);
    EXPECT_EQ(slots.Pages(), 0u);
    std::vector<std::uint32_t> taken;
    for (int i = 0; i < 9; ++i) taken.push_back(slots.Take());
    EXPECT_EQ(taken, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(slots.Pages(), 3u);
    EXPECT_EQ(slots.Taken(), 9u);

    // A slot let go is the next one taken, before any later one.
    slots.Give(5);
    slots.Give(2);
    EXPECT_EQ(slots.Take(), 2u);
    EXPECT_EQ(slots.Take(), 5u);
    EXPECT_EQ(slots.Take(), 9u);

    // Giving nothing, a free slot again or one past the pages changes nothing.
    for (const std::uint32_t nothing : {GroundSlots::kNoSlot, 12u, 40u}) slots.Give(nothing);
    slots.Give(9);
    slots.Give(9);
    EXPECT_EQ(slots.Taken(), 9u);
    EXPECT_EQ(slots.Pages(), 3u) << "slot 8 is on the last page still";

    // The last page empties: it goes, and so does one before it left empty earlier.
    for (const std::uint32_t s : {4u, 5u, 6u, 7u}) slots.Give(s);
    EXPECT_EQ(slots.Pages(), 3u);
    slots.Give(8);
    EXPECT_EQ(slots.Pages(), 1u);
    EXPECT_EQ(slots.Taken(), 4u);
    EXPECT_EQ(slots.Take(), 4u) << "a page added again starts where the first ends";
    EXPECT_EQ(slots.Pages(), 2u);
    for (const std::uint32_t s : {0u, 1u, 2u, 3u, 4u}) slots.Give(s);
    EXPECT_EQ(slots.Pages(), 0u);
    EXPECT_EQ(slots.Taken(), 0u);
    EXPECT_EQ(slots.Take(), 0u);
}

}  // namespace
