#include "engine/protected_prefixes.h"

#include "base/text/utf8.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zendrik {

namespace {

constexpr char32_t kRawByte = 0x110000;
constexpr char32_t kSeparator = U'/';

std::u32string_view WithoutTrailingSeparators(std::u32string_view text)
{
    while (!text.empty() && text.back() == kSeparator)
        text.remove_suffix(1);
    return text;
}

// Case mapping of the whole Unicode range, whatever the process locale is set to.
locale_t UnicodeLocale()
{
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return loc;
}

}  // namespace

std::u32string FoldCase(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            out.push_back(kRawByte + static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        // ASCII by hand: most paths then never load the locale's tables, a quarter of a megabyte.
        if (cp < 0x80)
            out.push_back(cp >= U'A' && cp <= U'Z' ? cp + (U'a' - U'A') : cp);
        else
            out.push_back(static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), UnicodeLocale())));
        i += len;
    }
    return out;
}

ProtectedPrefixes::ProtectedPrefixes(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) {
        if (line.empty())
            continue;  // names no folder
        folded_.emplace_back(WithoutTrailingSeparators(FoldCase(line)));
        // The walk names files by folders that are no links: a protected folder with a link on
        // its path covers the folder it leads to as well.
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(line.c_str(), nullptr), &std::free);
        if (real)
            if (std::u32string folded(WithoutTrailingSeparators(FoldCase(real.get()))); folded != folded_.back())
                folded_.push_back(std::move(folded));
    }
}

bool ProtectedPrefixes::IsIgnored(std::string_view path) const
{
    if (folded_.empty())
        return false;
    const std::u32string folded = FoldCase(path);
    const std::u32string_view whole = WithoutTrailingSeparators(folded);
    return std::any_of(folded_.begin(), folded_.end(), [&](const std::u32string& folder) {
        // The folder itself, or a path that goes on below it with a separator.
        return whole.starts_with(folder) && (whole.size() == folder.size() || whole[folder.size()] == kSeparator);
    });
}

}  // namespace zendrik
