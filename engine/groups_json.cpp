/*
 * Turns duplicate groups into a JSON array, one group to a line, and hands the text to a callback
 * in pieces, so that only one group's text is held at a time. A path that is valid UTF-8 becomes
 * an escaped string. Other paths go out as Base64 under a different key, because a JSON string
 * could not carry their bytes unchanged.
 */
#include "engine/groups_json.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/text/utf8.h"

namespace zendrik {
namespace {

void AppendJsonString(std::string_view text, std::string& out)
{
    out += '"';
    size_t plain = 0;  // start of the run of characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, the parts of longer UTF-8 characters, do not count
        // as negative and fall below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
    }
    out.append(text.substr(plain));
    out += '"';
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
        // Bytes past the end count as zero, so the digits always come from a full 24 bits.
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes need n + 1 digits and '=' fills the rest: "M" gives v = 0x4D0000, digits 19 and
        // 16, hence "TQ==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

void WriteGroupsJson(const std::vector<DuplicateGroup>& groups, const std::function<void(std::string_view)>& put)
{
    put("[");
    std::string out;
    std::string path;
    for (size_t g = 0; g < groups.size(); ++g) {
        // The separator goes before each group but the first, so no comma trails the last one.
        out = g == 0 ? "\n" : ",\n";
        out += "{\"number\": " + std::to_string(groups[g].number) + ", \"size\": " + std::to_string(groups[g].size) +
               ", \"files\": [";
        for (size_t i = 0; i < groups[g].files.size(); ++i) {
            if (i > 0)
                out += ", ";
            path = groups[g].files[i]->FullPath();
            if (IsValidUtf8(path)) {
                out += "{\"path\": ";
                AppendJsonString(path, out);
            } else {
                out += "{\"path_bytes\": \"" + Base64(path) + "\"";
            }
            out += '}';
        }
        out += "]}";
        put(out);
    }
    // Without groups the bracket closes on the same line, giving "[]".
    put(groups.empty() ? "]\n" : "\n]\n");
}

}  // namespace zendrik
