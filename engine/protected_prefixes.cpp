#include "protected_prefixes.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace zendrik {

namespace {

constexpr char32_t kRawByte = 0x110000;

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = b(0);
  size_t len;
  char32_t min;
  if (lead < 0x80) { cp = lead; return 1; }
  if ((lead & 0xE0) == 0xC0) { len = 2; cp = lead & 0x1F; min = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { len = 3; cp = lead & 0x0F; min = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { len = 4; cp = lead & 0x07; min = 0x10000; }
  else return 0;
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Case mapping of the whole Unicode range, whatever the process locale is set to.
locale_t UnicodeLocale() {
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
  }();
  return loc;
}

}  // namespace

std::u32string FoldCase(std::string_view text) {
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
    out.push_back(static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), UnicodeLocale())));
    i += len;
  }
  return out;
}

TProtectedPrefixes::TProtectedPrefixes(const std::vector<std::string>& lines) {
  for (const auto& line : lines) folded_.push_back(FoldCase(line));
}

bool TProtectedPrefixes::IsIgnored(std::string_view path) const {
  if (folded_.empty()) return false;
  const std::u32string folded = FoldCase(path);
  return std::any_of(folded_.begin(), folded_.end(),
                     [&](const std::u32string& line) { return folded.starts_with(line); });
}

}  // namespace zendrik
