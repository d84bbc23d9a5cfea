/*
 * Matches a text against a mask in one forward pass, returning to the latest star whenever a later
 * character fails.
 */
#include "base/lang/wildcard.h"

#include <cctype>

namespace zendrik::lang {
namespace {

bool sameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool wildcardMatch(std::string_view mask, std::string_view text)
{
    // Greedy matching with one back-track point: the last "*" seen.
    std::size_t m = 0, t = 0;
    std::size_t star = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && sameLetter(mask[m], text[t])))) {
            ++m;
            ++t;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            starText = t;
        } else if (star != std::string_view::npos) {
            // The star takes in one more character and matching resumes behind it: "*ab" on "aab"
            // fails at index 1, restarts there and then matches to the end.
            m = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace zendrik::lang
