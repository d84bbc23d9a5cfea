/*
 * Formats finished groups into an OutputBuffer in one of three layouts, picked by WriteResults
 * from a table. The fdupes and text writers walk the groups and files in the order given, while
 * JSON is left to WriteGroupsJson with a callback that appends each piece. Write errors are not
 * looked at here: the buffer keeps the first one for the caller to ask about.
 */
#include "cli/result_writers.h"

#include <array>
#include <utility>

#include "base/text/display_text.h"
#include "engine/number_format.h"
#include "cli/texts.h"

namespace zendrik::cli {

namespace {

// Two appends avoid building a joined string for each file. No separator is added, so Dir() has to
// end with one.
void AppendPath(const FileData& f, OutputBuffer& out)
{
    out.Append(f.Dir());
    out.Append(f.Name);
}

}  // namespace

std::string GroupRow(const DuplicateGroup& group)
{
    const auto count = int64_t(group.files.size());
    // The last figure covers the whole group, not just the extra copies: three files of 1000 bytes
    // count as 3000.
    return TextFmt(TextId::GroupHeader,
                   {FormatCount(count), FormatByteSize(group.size), FormatByteSize(group.size * count)});
}

std::string TotalsLine(const SearchCounters& totals)
{
    return std::string(Text(TextId::AllFiles)) + " " + FormatCount(totals.Files) + "  (" +
           FormatByteSize(totals.AllFilesSize) + "), " + std::string(Text(TextId::DuplicateFiles)) + " " +
           FormatCount(totals.FilesFound) + ", " + std::string(Text(TextId::DiskspaceUsed)) + " " +
           FormatByteSize(totals.DuplicateSize);
}

void WriteFdupes(const std::vector<DuplicateGroup>& groups, OutputBuffer& out)
{
    for (const auto& group : groups) {
        for (const FileData* f : group.files) {
            AppendPath(*f, out);
            out.Append('\n');
        }
        out.Append('\n');
    }
}

void WriteJson(const std::vector<DuplicateGroup>& groups, OutputBuffer& out)
{
    WriteGroupsJson(groups, [&out](std::string_view text) { out.Append(text); });
}

void WriteText(const std::vector<DuplicateGroup>& groups, const SearchCounters& totals, OutputBuffer& out)
{
    for (const auto& group : groups) {
        out.Append(GroupRow(group));
        out.Append('\n');
        for (const FileData* f : group.files) {
            out.Append("  ");
            out.Append(DisplayName(f->FullPath()));  // for a terminal: no raw control bytes
            out.Append('\n');
        }
        out.Append('\n');
    }
    // Written even when there are no groups, so an empty result still shows the totals.
    out.Append(TotalsLine(totals));
    out.Append('\n');
}

void WriteResults(OutputFormat format, const std::vector<DuplicateGroup>& groups, const SearchCounters& totals,
                  OutputBuffer& out)
{
    using Writer = void (*)(const std::vector<DuplicateGroup>&, const SearchCounters&, OutputBuffer&);
    // Lambdas without captures give the three writers one signature and convert to plain function
    // pointers. A format without an entry here would print nothing, with no error.
    static constexpr std::array<std::pair<OutputFormat, Writer>, 3> kWriters{{
        {OutputFormat::Fdupes, [](const auto& g, const auto&, auto& o) { WriteFdupes(g, o); }},
        {OutputFormat::Json, [](const auto& g, const auto&, auto& o) { WriteJson(g, o); }},
        {OutputFormat::Text, [](const auto& g, const auto& t, auto& o) { WriteText(g, t, o); }},
    }};
    for (const auto& [f, write] : kWriters)
        if (f == format)
            write(groups, totals, out);
}

}  // namespace zendrik::cli
