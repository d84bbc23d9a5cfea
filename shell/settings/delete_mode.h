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

}  // namespace zendrik::settings
