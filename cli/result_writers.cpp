#include "result_writers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "display_text.h"
#include "number_format.h"
#include "texts.h"
#include "utf8.h"

namespace zendrik::cli {

namespace {

void AppendPath(const TFileData& f, OutputBuffer& out)
{
    out.Append(f.Dir());
    out.Append(f.Name);
}

void AppendJsonString(std::string_view text, OutputBuffer& out)
{
    out.Append('"');
    size_t plain = 0;  // start of the run of characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.Append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out.Append('\\');
            out.Append(char(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out.Append(escape);
        }
    }
    out.Append(text.substr(plain));
    out.Append('"');
}

}  // namespace

std::string Base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string GroupRow(const DuplicateGroup& group)
{
    const auto count = int64_t(group.files.size());
    return TextFmt(TextId::GroupHeader,
                   {FormatCount(count), FormatByteSize(group.size), FormatByteSize(group.size * count)});
}

std::string TotalsLine(const TSearchCounters& totals)
{
    return std::string(Text(TextId::AllFiles)) + " " + FormatCount(totals.Files) + "  (" +
           FormatByteSize(totals.AllFilesSize) + "), " + std::string(Text(TextId::DuplicateFiles)) + " " +
           FormatCount(totals.FilesFound) + ", " + std::string(Text(TextId::DiskspaceUsed)) + " " +
           FormatByteSize(totals.DuplicateSize);
}

void WriteFdupes(const std::vector<DuplicateGroup>& groups, OutputBuffer& out)
{
    for (const auto& group : groups) {
        for (const TFileData* f : group.files) {
            AppendPath(*f, out);
            out.Append('\n');
        }
        out.Append('\n');
    }
}

void WriteJson(const std::vector<DuplicateGroup>& groups, OutputBuffer& out)
{
    out.Append('[');
    std::string path;
    for (size_t g = 0; g < groups.size(); ++g) {
        out.Append(g == 0 ? "\n" : ",\n");
        out.Append("{\"number\": " + std::to_string(groups[g].number) +
                   ", \"size\": " + std::to_string(groups[g].size) + ", \"files\": [");
        for (size_t i = 0; i < groups[g].files.size(); ++i) {
            if (i > 0)
                out.Append(", ");
            path = groups[g].files[i]->FullPath();
            if (IsValidUtf8(path)) {
                out.Append("{\"path\": ");
                AppendJsonString(path, out);
            } else {
                out.Append("{\"path_bytes\": \"" + Base64(path) + "\"");
            }
            out.Append('}');
        }
        out.Append("]}");
    }
    out.Append(groups.empty() ? "]\n" : "\n]\n");
}

void WriteText(const std::vector<DuplicateGroup>& groups, const TSearchCounters& totals, OutputBuffer& out)
{
    for (const auto& group : groups) {
        out.Append(GroupRow(group));
        out.Append('\n');
        for (const TFileData* f : group.files) {
            out.Append("  ");
            out.Append(DisplayName(f->FullPath()));  // for a terminal: no raw control bytes
            out.Append('\n');
        }
        out.Append('\n');
    }
    out.Append(TotalsLine(totals));
    out.Append('\n');
}

void WriteResults(OutputFormat format, const std::vector<DuplicateGroup>& groups, const TSearchCounters& totals,
                  OutputBuffer& out)
{
    using Writer = void (*)(const std::vector<DuplicateGroup>&, const TSearchCounters&, OutputBuffer&);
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
