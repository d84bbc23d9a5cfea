// The texts of the result tree's rows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/results/made_outcome.h"
#include "results/core/node_texts.h"
#include "results/core/result_groups.h"

namespace zendrik {
namespace {

// The header text is worked out from the group's children at the moment of the call, so taking two
// of the three files away changes both the count and the total: 3 * 1536 bytes is 4.5 KB, and the
// one file left gives 1.5 KB.
TEST(GroupHeaderText, FollowsTheLiveChildCount)
{
    // The LL suffix matters: 3 << 30 does not fit a 32-bit int. Two such files make 6 GB, more
    // than 32 bits can hold even unsigned.
    SearchOutcome outcome = test::MakeOutcome(
        {{0, 1536, "a"}, {0, 1536, "b"}, {0, 1536, "c"}, {1, 3LL << 30, "big1"}, {1, 3LL << 30, "big2"}});
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    GroupNode& group = *tree.Groups()[0];
    EXPECT_EQ(GroupHeaderText(group), "3 Files (1.5 KB each), total group size: 4.5 KB");
    // Only file nodes go here, so the reference to their group stays good for the next check.
    tree.RemoveFiles(std::vector{group.children[0], group.children[1]});
    EXPECT_EQ(GroupHeaderText(group), "1 Files (1.5 KB each), total group size: 1.5 KB");
    EXPECT_EQ(GroupHeaderText(*tree.Groups()[1]), "2 Files (3 GB each), total group size: 6 GB")
        << "the total is taken in 64 bits";
}

TEST(NodeHintText, NameFolderAndSizeOfAFile)
{
    // The lone byte E9 is not valid UTF-8, so the hint has to spell it out as \xE9.
    SearchOutcome outcome = test::MakeOutcome({{0, 2048, "caf\xE9.txt", "/photos/"}, {0, 2048, "", ""}});
    ResultTree tree;
    BuildResultGroups(tree, outcome);
    const GroupNode& group = *tree.Groups()[0];
    EXPECT_EQ(NodeHintText(*group.children[0]), "File Name: caf\\xE9.txt\nDirectory: /photos/\nSize: 2 KB");
    EXPECT_EQ(NodeHintText(*group.children[1]), "Size: 2 KB") << "empty name and folder lines are left out";
    EXPECT_EQ(NodeHintText(group), "");
    EXPECT_EQ(group.children[0]->record->Name, "caf\xE9.txt") << "the record keeps its bytes";
}

TEST(UnpackDosDateTime, FieldsAndImpossibleMoments)
{
    // Packs as DOS does: years since 1980 from bit 25, month from 21, day from 16, hour from 11,
    // minute from 5, and seconds halved, so only even seconds come back unchanged. The year 2107
    // gives 127, which sets the top bit and makes the value negative.
    const auto pack = [](unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
        return int32_t(((y - 1980) << 25) | (mo << 21) | (d << 16) | (h << 11) | (mi << 5) | (s / 2));
    };
    // Month 13 and hour 24 still fit their bit fields, so only a check of the ranges can refuse
    // them; 29 February 2023 needs the leap year rule as well.
    const std::pair<int32_t, std::optional<DosMoment>> cases[] = {
        {pack(2024, 2, 29, 13, 45, 58), DosMoment{2024, 2, 29, 13, 45, 58}},
        {pack(2026, 12, 15, 0, 0, 0), DosMoment{2026, 12, 15, 0, 0, 0}},
        {pack(2107, 12, 31, 23, 59, 58), DosMoment{2107, 12, 31, 23, 59, 58}},
        {pack(2023, 2, 29, 1, 0, 0), std::nullopt},
        {pack(2023, 13, 1, 1, 0, 0), std::nullopt},
        {pack(2023, 1, 1, 24, 0, 0), std::nullopt},
        {0, std::nullopt},  // day 0 of month 0
    };
    for (const auto& [packed, expected] : cases)
        EXPECT_EQ(UnpackDosDateTime(packed), expected) << std::hex << packed;
    EXPECT_TRUE(UnpackDosDateTime(pack(2026, 12, 15, 0, 0, 0))->IsMidnight());
    EXPECT_FALSE(UnpackDosDateTime(pack(2026, 12, 15, 0, 0, 2))->IsMidnight());
}

}  // namespace
}  // namespace zendrik
