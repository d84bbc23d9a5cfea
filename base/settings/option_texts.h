#pragma once
// The options' own words in the language shown, as the options page captions its controls:
// other windows name an option with them.

#include <QString>

#include <array>

namespace zendrik::settings {

struct OptionTexts {
    QString skipResultsScreenHint;
    // Move to Trash, delete permanently, move to the backup folder.
    std::array<QString, 3> removalModeCaptions;
};

}  // namespace zendrik::settings
