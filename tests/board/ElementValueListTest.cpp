#include "framework/ElementValueList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using game::ElementValueList;

ElementValueList Counting(int count) {
    ElementValueList list;
    for (int i = 0; i < count; ++i) list.push_back(i * 10);
    return list;
}

std::vector<std::int32_t> Expected(int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(i * 10);
    return values;
}

// Six numbers sit in the list, more move to the heap: copies and moves of
// either form, and between them, keep every number.
TEST(ElementValueList, CopiesAndMovesKeepEveryNumberInPlaceOrOnTheHeap) {
    for (int count : {0, 1, 6, 7, 13}) {
        SCOPED_TRACE(count);
        ElementValueList list = Counting(count);
        ASSERT_EQ(list, Expected(count));

        ElementValueList copy(list);
        EXPECT_EQ(copy, Expected(count));
        ElementValueList moved(std::move(copy));
        EXPECT_EQ(moved, Expected(count));
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty

        for (int other : {3, 9}) {  // over an in-place list and a heap list
            ElementValueList target = Counting(other);
            target = list;
            EXPECT_EQ(target, Expected(count));
            ElementValueList moveTarget = Counting(other);
            moveTarget = ElementValueList(list);
            EXPECT_EQ(moveTarget, Expected(count));
        }
        list = {5, 4};
        EXPECT_EQ(list, (std::vector<std::int32_t>{5, 4}));
        list.push_back(3);
        EXPECT_EQ(list, (std::vector<std::int32_t>{5, 4, 3}));
    }
}

}  // namespace
