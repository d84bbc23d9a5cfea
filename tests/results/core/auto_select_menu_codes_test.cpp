// How the Auto Select menus become criterion codes, and the submenus' caption templates.

#include "results/core/auto_select_menu_codes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace zendrik::results {
namespace {

// The order of the list is lost in the set, so the order of the resulting codes comes from the
// function under test, not from how a case is written.
CodeSet Checked(std::initializer_list<SelectCode> codes)
{
    CodeSet set;
    for (const SelectCode code : codes)
        set.set(code);
    return set;
}

TEST(BuildSimpleOptions, OneCodePerKindInTheFixedOrderPackedToTheFront)
{
    // The order is date, path, name, position, whatever the numbers: keep first (1) and longest
    // path (6) give {6, 1, 0, 0}. Kinds with nothing checked leave no gap; the zeros gather at the
    // end.
    const std::pair<CodeSet, SmartSelectOptions> cases[] = {
        {Checked({scKeepNewest, scShortestPath, scShortestName, scKeepFirst}), {4, 5, 7, 1}},  // the first start
        {Checked({}), {0, 0, 0, 0}},
        {Checked({scKeepLast}), {2, 0, 0, 0}},
        {Checked({scKeepFirst, scLongestPath}), {6, 1, 0, 0}},
        {Checked({scLongestName, scKeepOldest}), {3, 8, 0, 0}},
        // Both items of a pair (a store edited by hand): the one tested first.
        {Checked({scKeepNewest, scKeepOldest, scShortestPath, scLongestPath, scShortestName, scLongestName}),
         {3, 6, 7, 0}},
    };
    for (const auto& [checked, codes] : cases)
        EXPECT_EQ(BuildSimpleOptions(checked), codes) << checked;
}

TEST(BuildSimpleOptions, ItemsComeInPairs)
{
    // Checked in both directions, so a partner that is right for just one item of a pair fails.
    const std::pair<SelectCode, SelectCode> pairs[] = {{scKeepFirst, scKeepLast},
                                                       {scKeepOldest, scKeepNewest},
                                                       {scShortestPath, scLongestPath},
                                                       {scShortestName, scLongestName}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(SimplePartner(a), b);
        EXPECT_EQ(SimplePartner(b), a);
    }
}

TEST(BuildPriorityOptions, SubmenusInOrderWithoutRepeats)
{
    // Each submenu has its own slot, and unlike the simple options the slots are not packed: a
    // clear primary leaves 0 in front, as in {0, 4, 0, 2}. A repeat becomes 0, so 5, 2, 2, 5 gives
    // {5, 2, 0, 0}. A primary of keep first or keep last decides alone, and the other three slots
    // become 0.
    struct Case {
        const char* what;
        std::array<CodeSet, 4> submenus;
        SmartSelectOptions codes;
    };
    // A clear submenu is given as the scNone item being checked, not as an empty set.
    const CodeSet clear = Checked({scNone});
    const Case cases[] = {
        {"the first start",
         {Checked({scKeepNewest}), Checked({scShortestName}), Checked({scKeepFirst}), clear},
         {4, 7, 1, 0}},
        {"a positional primary stands alone",
         {Checked({scKeepFirst}), Checked({scKeepNewest}), Checked({scLongestPath}), Checked({scKeepLast})},
         {1, 0, 0, 0}},
        {"primary last", {Checked({scKeepLast}), Checked({scKeepNewest}), clear, clear}, {2, 0, 0, 0}},
        {"a repeat is dropped", {Checked({scKeepNewest}), Checked({scKeepNewest}), clear, clear}, {4, 0, 0, 0}},
        {"opposites both stay", {Checked({scKeepNewest}), Checked({scKeepOldest}), clear, clear}, {4, 3, 0, 0}},
        {"a clear primary", {clear, Checked({scKeepNewest}), clear, Checked({scKeepLast})}, {0, 4, 0, 2}},
        {"repeats against every code above",
         {Checked({scShortestPath}), Checked({scKeepLast}), Checked({scKeepLast}), Checked({scShortestPath})},
         {5, 2, 0, 0}},
        {"all the same",
         {Checked({scLongestName}), Checked({scLongestName}), Checked({scLongestName}), Checked({scLongestName})},
         {8, 0, 0, 0}},
        {"all clear", {clear, clear, clear, clear}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildPriorityOptions(c.submenus), c.codes) << c.what;
}

TEST(RefreshedChoice, FirstCheckedInTheRefreshOrderElseClear)
{
    // The refresh order does not follow the code numbers: keep first (1) wins over keep newest
    // (4), yet longest path (6) wins over shortest path (5). With nothing checked the result is
    // scNone.
    const std::pair<CodeSet, SelectCode> cases[] = {
        {Checked({}), scNone},
        {Checked({scKeepOldest}), scKeepOldest},
        {Checked({scKeepNewest, scKeepFirst}), scKeepFirst},
        {Checked({scShortestPath, scLongestPath}), scLongestPath},
        {Checked({scKeepOldest, scShortestName}), scShortestName},
    };
    for (const auto& [checked, choice] : cases)
        EXPECT_EQ(RefreshedChoice(checked), choice) << checked;
}

TEST(CaptionTemplates, TheFirstPlaceholderInAnyCaseTakesTheCaption)
{
    EXPECT_EQ(FillArgument("Primary Argument: {$arg}", "Keep Newest"), "Primary Argument: Keep Newest");
    // The first placeholder is replaced although it is in capitals, and the second stays as it is.
    EXPECT_EQ(FillArgument("{$ARG} / {$arg}", "None"), "None / {$arg}");
    EXPECT_EQ(FillArgument("No placeholder", "None"), "No placeholder");

    // The limit counts characters, not bytes. At two bytes each, kMaxTemplateLength letters take
    // twice as many bytes, and the 130 letters must exceed the limit for the cut to show.
    std::string long_;
    for (int i = 0; i < 130; ++i)
        long_ += "\xC3\xA9";  // é: two bytes, one character
    EXPECT_EQ(ArgumentTemplate(long_), long_.substr(0, 2 * kMaxTemplateLength));
    EXPECT_EQ(ArgumentTemplate("Primary Argument: {$arg}"), "Primary Argument: {$arg}");
}

}  // namespace
}  // namespace zendrik::results
