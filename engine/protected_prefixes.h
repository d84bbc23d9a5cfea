#pragma once
// The protected-folder test of the walk: a protected folder covers itself and everything
// below it, compared without regard to case and by whole path components, and also by the path
// its links lead to.

#include <string>
#include <string_view>
#include <vector>

namespace zendrik {

class ProtectedPrefixes {
public:
    explicit ProtectedPrefixes(const std::vector<std::string>& lines);

    // True when the path is one of the folders or lies below one, compared without regard to
    // case. A trailing '/' on a line or on the path makes no difference, and a folder never
    // covers a sibling whose name merely begins the same: /dev covers /dev/ and /dev/null,
    // not /devel.
    bool IsIgnored(std::string_view path) const;

private:
    std::vector<std::u32string> folded_;  // without their trailing '/'; "/" becomes empty
};

// Case-folded code points of UTF-8 text; a byte that does not start a valid sequence stands
// for itself, offset past the Unicode range so it only ever equals the same byte.
std::u32string FoldCase(std::string_view text);

}  // namespace zendrik
