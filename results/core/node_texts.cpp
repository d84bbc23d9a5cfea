/*
 * Builds header and hint texts from a node's record at each call, keeping no state, and splits a
 * packed DOS date and time into its fields. Labels come from the language constants; names and
 * folders pass through DisplayName.
 */
#include "results/core/node_texts.h"

#include <chrono>

#include "base/text/display_text.h"
#include "base/lang/lang_const.h"
#include "results/core/shown_numbers.h"

namespace zendrik {

std::string GroupHeaderText(const GroupNode& group)
{
    const int64_t count = int64_t(group.children.size());
    // A group without a record counts as size 0, so both sizes shown are zero.
    const int64_t size = group.record ? group.record->Size : 0;
    return lang::LangConstFmt("CONST_ListViewHeaderText",
                              {ShownCount(count), ShownByteSize(size), ShownByteSize(size * count)});
}

std::string NodeHintText(const ResultNode& node)
{
    if (node.kind != kindDuplicate || !node.record)
        return {};
    const FileData& r = *node.record;
    std::string hint;
    if (!r.Name.empty())
        hint += lang::LangConst("CONST_FileName") + ": " + DisplayName(r.Name) + '\n';
    if (!r.Dir().empty())
        hint += lang::LangConst("CONST_Folder") + ": " + DisplayName(r.Dir()) + '\n';
    return hint + lang::LangConst("CONST_FileSize") + ": " + ShownByteSize(r.Size);
}

std::optional<DosMoment> UnpackDosDateTime(int32_t packed)
{
    const auto bits = uint32_t(packed);
    const auto field = [&](int shift, uint32_t mask) { return int((bits >> shift) & mask); };
    // Seconds are stored halved: 0x586F63C5 gives 2024-03-15 12:30:10, its lowest five bits
    // holding 5.
    const DosMoment m{1980 + field(25, 0x7F), field(21, 0x0F), field(16, 0x1F),
                      field(11, 0x1F),        field(5, 0x3F),  field(0, 0x1F) * 2};
    const std::chrono::year_month_day date{std::chrono::year(m.year), std::chrono::month(unsigned(m.month)),
                                           std::chrono::day(unsigned(m.day))};
    // A packed 0 has month 0 and day 0 and is refused, as are stored seconds of 30 and 31, which
    // double to 60 and 62.
    if (!date.ok() || m.hour > 23 || m.minute > 59 || m.second > 59)
        return std::nullopt;
    return m;
}

}  // namespace zendrik
