#include "results/core/auto_select_menu_codes.h"

#include "base/text/utf8.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace zendrik::results {
namespace {

// The first code of `order` that is checked.
std::optional<SelectCode> FirstChecked(const CodeSet& checked, std::initializer_list<SelectCode> order)
{
    for (const SelectCode code : order)
        if (checked[code])
            return code;
    return std::nullopt;
}

// Only A to Z are folded, so the bytes of non-ASCII characters must match exactly.
bool SameLetters(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

}  // namespace

SmartSelectOptions BuildSimpleOptions(const CodeSet& checked)
{
    // Each kind of criterion: the item tested first, then its partner.
    static constexpr std::pair<SelectCode, SelectCode> kSteps[] = {{scKeepOldest, scKeepNewest},
                                                                   {scLongestPath, scShortestPath},
                                                                   {scShortestName, scLongestName},
                                                                   {scKeepFirst, scKeepLast}};
    SmartSelectOptions codes{};
    size_t next = 0;
    for (const auto& [first, second] : kSteps)
        if (const auto code = FirstChecked(checked, {first, second}))
            codes[next++] = *code;
    return codes;
}

SelectCode SimplePartner(SelectCode code)
{
    if (code == scNone)
        return scNone;
    return SelectCode(code % 2 == 1 ? code + 1 : code - 1);  // the pairs are (1, 2), (3, 4), ...
}

SmartSelectOptions BuildPriorityOptions(const std::array<CodeSet, 4>& submenus)
{
    SmartSelectOptions codes{};
    if (const auto position = FirstChecked(submenus[0], {scKeepFirst, scKeepLast})) {
        codes[0] = *position;
        return codes;
    }
    static constexpr std::initializer_list<SelectCode> kRecordOrder = {scKeepNewest,   scKeepOldest,   scLongestPath,
                                                                       scShortestPath, scShortestName, scLongestName};
    static constexpr std::initializer_list<SelectCode> kFullOrder = {scKeepNewest,   scKeepOldest,   scLongestPath,
                                                                     scShortestPath, scShortestName, scLongestName,
                                                                     scKeepFirst,    scKeepLast};
    codes[0] = FirstChecked(submenus[0], kRecordOrder).value_or(scNone);
    for (size_t k = 1; k < codes.size(); ++k)
        codes[k] = FirstChecked(submenus[k], kFullOrder).value_or(scNone);
    // A criterion already used higher up would change nothing.
    for (size_t k = codes.size() - 1; k > 0; --k)
        if (std::find(codes.begin(), codes.begin() + ptrdiff_t(k), codes[k]) != codes.begin() + ptrdiff_t(k))
            codes[k] = scNone;
    return codes;
}

SelectCode RefreshedChoice(const CodeSet& checked)
{
    return FirstChecked(checked, {scKeepFirst, scKeepLast, scLongestPath, scShortestPath, scLongestName, scShortestName,
                                  scKeepNewest, scKeepOldest})
        .value_or(scNone);
}

std::string FillArgument(std::string_view captionTemplate, std::string_view caption)
{
    const size_t length = kArgumentPlaceholder.size();
    // Adding to at, instead of subtracting from the size, keeps the bound from wrapping below zero
    // when the template is shorter than the placeholder; such a template is returned unchanged.
    for (size_t at = 0; at + length <= captionTemplate.size(); ++at)
        if (SameLetters(captionTemplate.substr(at, length), kArgumentPlaceholder))
            return std::string(captionTemplate.substr(0, at))
                .append(caption)
                .append(captionTemplate.substr(at + length));
    return std::string(captionTemplate);
}

std::string ArgumentTemplate(std::string_view caption)
{
    // The limit counts characters, not bytes, so the cut cannot fall inside a multi-byte one.
    return std::string(CodePointPrefix(caption, kMaxTemplateLength));
}

}  // namespace zendrik::results
