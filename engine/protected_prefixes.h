#pragma once
// The protected-folder test of the walk: a case-insensitive prefix test on the path text.

#include <string>
#include <string_view>
#include <vector>

namespace zendrik {

class TProtectedPrefixes {
 public:
  explicit TProtectedPrefixes(const std::vector<std::string>& lines);

  // True when the path begins with one of the lines, compared without regard to case. The
  // test is on text, not on path segments: /data/tmp also shields /data/tmpfiles.
  bool IsIgnored(std::string_view path) const;

 private:
  std::vector<std::u32string> folded_;
};

// Case-folded code points of UTF-8 text; a byte that does not start a valid sequence stands
// for itself, offset past the Unicode range so it only ever equals the same byte.
std::u32string FoldCase(std::string_view text);

}  // namespace zendrik
