/*
 * Finds a text by its id in one constant table and, for patterns, copies it while putting the
 * caller's ready-made strings in place of the marks.
 */
#include "cli/texts.h"

#include <algorithm>
#include <array>

namespace zendrik::cli {

namespace {

// Lookup compares ids, so entries may stand in any order; of two with the same id, the first would
// win.
constexpr std::array kTexts{
    TextEntry{TextId::Preperation, "CONST_Preperation", "Indexing Files..."},
    TextEntry{TextId::Comparison, "CONST_Comparison", "Comparing Files..."},
    TextEntry{TextId::Finished, "CONST_Finished", "Process Finished."},
    TextEntry{TextId::GroupHeader, "CONST_ListViewHeaderText", "%s Files (%s each), total group size: %s"},
    TextEntry{TextId::Files, "CONST_Files", "Files"},
    TextEntry{TextId::AllFiles, "Label3", "All Files:"},
    TextEntry{TextId::DuplicateFiles, "Label6", "Duplicate Files:"},
    TextEntry{TextId::DiskspaceUsed, "Label7", "Diskspace used:"},
};

}  // namespace

std::string_view Text(TextId id)
{
    const auto it = std::find_if(kTexts.begin(), kTexts.end(), [id](const TextEntry& e) { return e.id == id; });
    // An id without an entry gives an empty text, not an error.
    return it != kTexts.end() ? it->english : std::string_view{};
}

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the end or before any other character is copied as it stands: "%s of 5%" with
        // "3" gives "3 of 5%".
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 's') {
                // With too few arguments the mark vanishes; surplus ones are ignored. A '%' inside
                // an argument is not scanned again.
                if (next != args.end())
                    out += *next++;
                ++i;
                continue;
            }
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string TextFmt(TextId id, std::initializer_list<std::string_view> args)
{
    return FillPlaceholders(Text(id), args);
}

}  // namespace zendrik::cli
