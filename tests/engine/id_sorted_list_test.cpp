/*
 * Checks a list that keeps pointers sorted by 64-bit key, mostly by filling it through Add and
 * reading the slots back with Keys, GetData and Count. The used slots run from 0 to Count() - 1,
 * while Capacity() may be larger, and several tests pin down where the two part. The last test
 * fills one list by Add and another through AddInOrder from the same random items, and demands
 * equal slots.
 */
#include "engine/id_sorted_list.h"

#include <gtest/gtest.h>

#include <random>

namespace zendrik {
namespace {

struct Tag {
    int value;
};

std::vector<int64_t> Keys(const IDSortedList<Tag>& list)
{
    std::vector<int64_t> keys;
    for (int32_t i = 0; i < list.Count(); ++i)
        keys.push_back(list.GetID(i));
    return keys;
}

TEST(IDSortedList, EmptyListFindsNothingAndHasNoEnds)
{
    IDSortedList<Tag> list;
    // Starts at a value that is no slot number, so the 0 below shows that Find writes the index
    // even when it finds nothing.
    int32_t index = -7;
    EXPECT_FALSE(list.Find(42, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(IDSortedList, GetDataOutsideTheUsedSlotsIsNull)
{
    IDSortedList<Tag> list;
    Tag a{1};
    list.Add(&a, 1);
    // One slot is used and three are spare: indexes 1 and 3 lie within the capacity but past the
    // count, and 4 is the first beyond both.
    list.SetCapacity(4);
    for (int32_t index : {-1, 1, 3, 4, 1000})
        EXPECT_EQ(list.GetData(index), nullptr) << index;
    EXPECT_EQ(list.GetData(0), &a);
}

TEST(IDSortedList, EqualKeyGoesInFrontOfTheFirstEqualSlotMet)
{
    IDSortedList<Tag> list;
    Tag first5{0}, three{1}, second5{2}, one{3};
    list.Add(&first5, 5);
    list.Add(&three, 3);
    // The list holds {3, 5} here, so the new 5 takes slot 1 from the old one; adding 1 then shifts
    // the two to slots 2 and 3.
    list.Add(&second5, 5);
    list.Add(&one, 1);
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{1, 3, 5, 5}));
    EXPECT_EQ(list.GetData(2), &second5);
    EXPECT_EQ(list.GetData(3), &first5);
}

TEST(IDSortedList, EndsAndOneSlotGrowth)
{
    IDSortedList<Tag> list;
    Tag t[4];
    list.Add(&t[0], 10);
    list.Add(&t[1], 20);
    EXPECT_EQ(list.Capacity(), 2);
    list.Add(&t[2], 30);  // larger than all: appended
    EXPECT_EQ(list.Last(), &t[2]);
    list.Add(&t[3], 1);  // smaller than all: slot 0
    EXPECT_EQ(list.First(), &t[3]);
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{1, 10, 20, 30}));
    EXPECT_EQ(list.Capacity(), 4);
}

TEST(IDSortedList, ClearKeepsTheSlotsForReuse)
{
    IDSortedList<Tag> list;
    Tag t;
    for (int i = 0; i < 5; ++i)
        list.Add(&t, i);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    for (int i = 0; i < 5; ++i)
        list.Add(&t, i);
    EXPECT_EQ(list.Capacity(), 5);
    list.Add(&t, 9);
    EXPECT_EQ(list.Capacity(), 6);
}

TEST(IDSortedList, DeleteKeepsTheOrderOfTheRest)
{
    struct Case {
        std::vector<int64_t> keys;
        int32_t slot;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {{7}, 0, {}},
        {{1, 2, 3}, 2, {1, 2}},
        {{1, 2, 3, 4}, 1, {1, 3, 4}},
        {{1, 2, 3}, 3, {1, 2, 3}},  // outside: nothing happens
        {{1, 2, 3}, -1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        IDSortedList<Tag> list;
        Tag t;
        for (auto k : c.keys)
            list.Add(&t, k);
        const int32_t capacity = list.Capacity();
        list.Delete(c.slot);
        EXPECT_EQ(Keys(list), c.expected) << "slot " << c.slot;
        EXPECT_EQ(list.Capacity(), capacity);
    }
}

TEST(IDSortedList, KeysAreSigned64Bit)
{
    IDSortedList<Tag> list;
    Tag a, b, c;
    list.Add(&a, 2147483649LL);
    list.Add(&b, 2147483648LL);
    // The low 32 bits of this key are all zero, so a key cut to 32 bits would come back as 0.
    list.Add(&c, 5LL << 32);
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{2147483648LL, 2147483649LL, 5LL << 32}));
}

TEST(IDSortedList, CapacityWriteResizesExactly)
{
    IDSortedList<Tag> list;
    Tag t;
    list.SetCapacity(10);
    EXPECT_EQ(list.Capacity(), 10);
    EXPECT_EQ(list.GetData(5), nullptr);
    for (int i = 0; i < 4; ++i)
        list.Add(&t, i);
    // Four items do not fit in two slots, so shrinking also cuts the count to 2.
    list.SetCapacity(2);
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(list.Count(), 2);
}

TEST(IDSortedList, IndexOfFindsTheFirstSlot)
{
    IDSortedList<Tag> list;
    Tag a, b;
    list.Add(&a, 1);
    list.Add(&b, 2);
    list.Add(&a, 3);
    EXPECT_EQ(list.IndexOf(&a), 0);
    EXPECT_EQ(list.IndexOf(&b), 1);
    Tag none;
    EXPECT_EQ(list.IndexOf(&none), -1);
}

// The fast fill must leave exactly the slots of adding one by one, equal keys included.
TEST(IDSortedList, AddInOrderMatchesAddingOneByOne)
{
    std::mt19937_64 random(20261215);
    for (int round = 0; round < 300; ++round) {
        // The first 250 rounds take 0 to 59 items, the empty fill included; the last 50 take 2000
        // to 4999.
        const size_t n = round < 250 ? random() % 60 : 2000 + random() % 3000;
        const int64_t distinctKeys = 1 + int64_t(random() % (round % 3 == 0 ? 3 : 40));
        std::vector<Tag> tags(n);
        std::vector<IDSortedListItem<Tag>> items;
        IDSortedList<Tag> slow;
        for (size_t i = 0; i < n; ++i) {
            tags[i].value = int(i);
            // Keys are multiples of 1000 from -3000 up to at most 36000, so negative keys and many
            // equal ones occur.
            const int64_t key = int64_t(random() % uint64_t(distinctKeys)) * 1000 - 3000;
            items.push_back({&tags[i], key});
            slow.Add(&tags[i], key);
        }
        IDSortedList<Tag> fast;
        if (round % 10 == 9) {  // a list that already holds items takes the rest one by one
            // With fewer than three items head is 0, and the list is still empty when AddInOrder
            // is called.
            const size_t head = items.size() / 3;
            for (size_t i = 0; i < head; ++i)
                fast.Add(items[i].Data, items[i].ID);
            fast.AddInOrder(std::span(items).subspan(head));
        } else {
            fast.AddInOrder(items);
        }
        ASSERT_EQ(fast.Count(), slow.Count());
        ASSERT_EQ(fast.Capacity(), slow.Capacity());
        for (int32_t i = 0; i < slow.Count(); ++i) {
            // Comparing the pointers reveals a swap among equal keys, which the IDs alone would
            // not show.
            ASSERT_EQ(fast.GetData(i), slow.GetData(i)) << "round " << round << " slot " << i;
            ASSERT_EQ(fast.GetID(i), slow.GetID(i));
        }
    }
}

}  // namespace
}  // namespace zendrik
