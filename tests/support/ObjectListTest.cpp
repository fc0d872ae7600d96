/*
 * Checks that TObjectList owns its items. Looking items up leaves them alive, while Remove,
 * Delete, Clear and destroying the list free them, which TCounted's shared counter shows.
 */
#include "support/ObjectList.h"

#include <gtest/gtest.h>

namespace {

// Counts the items alive, so that a test sees exactly which were freed.
struct TCounted {
    // Holds a reference to the test's counter, so the counter must outlive every item.
    explicit TCounted(int& alive) : Alive(alive) { ++Alive; }
    ~TCounted() { --Alive; }
    int& Alive;
};

class ObjectListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Add takes ownership and returns the raw pointer, which Items keeps for later lookups; a
        // pointer dangles once its item is freed.
        for (int i = 0; i < 3; ++i)
            Items[i] = List.Add(std::make_unique<TCounted>(Alive));
    }
    int Alive = 0;
    TObjectList<TCounted> List;
    TCounted* Items[3] {};
};

TEST_F(ObjectListTest, LookingUpLeavesItemsAlone)
{
    EXPECT_EQ(List.Count(), 3);
    EXPECT_EQ(List[1], Items[1]);
    EXPECT_EQ(List.IndexOf(Items[2]), 2);
    EXPECT_EQ(Alive, 3);
}

TEST_F(ObjectListTest, RemovingByObjectFreesIt)
{
    List.Remove(Items[1]);
    EXPECT_EQ(Alive, 2);
    EXPECT_EQ(List.Count(), 2);
    // Items after the removed one move down by one.
    EXPECT_EQ(List.IndexOf(Items[2]), 1);
}

TEST_F(ObjectListTest, DeletingByIndexFreesIt)
{
    List.Delete(0);
    EXPECT_EQ(Alive, 2);
    EXPECT_EQ(List[0], Items[1]);
}

TEST_F(ObjectListTest, ClearingFreesEverything)
{
    List.Clear();
    EXPECT_EQ(Alive, 0);
    EXPECT_EQ(List.Count(), 0);
}

TEST(ObjectListLifetimeTest, DestroyingTheListFreesItsItems)
{
    int alive = 0;
    {
        TObjectList<TCounted> list;
        list.Add(std::make_unique<TCounted>(alive));
        list.Add(std::make_unique<TCounted>(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
