#pragma once
// How a removal gets rid of the checked files.

#include <cstdint>

namespace zendrik::settings {

enum DeleteMode : std::uint8_t { dmRecycleBin = 0, dmPermanent = 1, dmBackup = 2 };

// "Delete files permanently" wins over "Backup deleted files to:"; neither means the bin.
constexpr DeleteMode deleteModeOf(bool permanent, bool backup)
{
    return permanent ? dmPermanent : backup ? dmBackup : dmRecycleBin;
}

// The mode stored as three flags. Only exactly one set flag names a mode; any other set
// (none, two, all three) is not a choice the page could have written and reads as the bin,
// the safe choice.
constexpr DeleteMode storedDeleteMode(bool recycleBin, bool permanent, bool backup)
{
    if (int(recycleBin) + int(permanent) + int(backup) != 1)
        return dmRecycleBin;
    return deleteModeOf(permanent, backup);
}

}  // namespace zendrik::settings
