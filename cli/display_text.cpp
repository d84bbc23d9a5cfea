/*
 * Makes raw bytes, such as file names that need not be UTF-8, fit to show, and measures and
 * shortens text by terminal columns. Each function walks its input with the same decoder, which
 * gives the length of the next character or 0 for a bad sequence. Apart from the validity check,
 * which stops there, the walks then step over a single byte, so they always move on. Column widths
 * depend on the LC_CTYPE locale, which the caller has to set beforehand.
 */
#include "display_text.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

namespace zendrik::cli {

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  // Reads without a bounds check: i must be inside the text, and later bytes are read only after
  // the length check below.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  // Lead byte pattern, its payload bits, the sequence length and the smallest code point it may
  // carry (anything below is an overlong form).
  struct Lead {
    unsigned char mask, pattern, payload;
    size_t len;
    char32_t min;
  };
  // For C3 A9, C3 & E0 is C0, so the first row applies: payload 3, then 3 << 6 | 0x29 gives
  // U+00E9. A stray continuation byte such as A9 matches no row.
  static constexpr Lead kLeads[] = {
      {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
  const Lead* kind = std::find_if(std::begin(kLeads), std::end(kLeads),
                                  [&](const Lead& l) { return (lead & l.mask) == l.pattern; });
  if (kind == std::end(kLeads)) return 0;
  const size_t len = kind->len;
  const char32_t min = kind->min;
  cp = lead & kind->payload;
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b(k) & 0x3F);
  }
  // Refuses overlong forms (C0 80 would give 0), values past the Unicode range and surrogates. cp
  // is already overwritten by then, so callers must look at the length first.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

size_t Cells(char32_t cp) {
  // wcwidth gives -1 for what the locale cannot print, counted here as one column; combining marks
  // may take 0.
  const int w = wcwidth(static_cast<wchar_t>(cp));
  return w < 0 ? 1 : size_t(w);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  char32_t cp;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string DisplayName(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0 || IsControl(cp)) {
      // A control character is escaped whole, so C2 85 becomes \xC2\x85; a bad sequence loses one
      // byte and decoding resumes at the next.
      for (size_t k = 0; k < (len ? len : 1); ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
      }
      i += len ? len : 1;
      continue;
    }
    out.append(bytes.substr(i, len));
    i += len;
  }
  return out;
}

size_t DisplayCells(std::string_view text) {
  size_t cells = 0;
  char32_t cp;
  for (size_t i = 0; i < text.size();) {
    const size_t len = DecodeUtf8(text, i, cp);
    cells += len ? Cells(cp) : 1;
    i += len ? len : 1;
  }
  return cells;
}

std::string KeepTail(std::string_view text, size_t cells) {
  if (DisplayCells(text) <= cells) return std::string(text);
  static constexpr std::string_view kCut = "...";
  if (cells <= kCut.size()) return std::string(kCut.substr(0, cells));
  // Start positions of the characters, to walk back from the end.
  std::vector<size_t> starts;
  char32_t cp;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const size_t len = DecodeUtf8(text, i, cp);
    i += len ? len : 1;
  }
  size_t used = kCut.size();
  size_t from = text.size();
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const std::string_view ch = text.substr(*it, from - *it);
    const size_t w = DisplayCells(ch);
    // With "abcdefgh" and 6 columns, the dots use 3, then h, g and f fit, giving "...fgh". A wide
    // character that does not fit leaves the result a column short.
    if (used + w > cells) break;
    used += w;
    from = *it;
  }
  return std::string(kCut) + std::string(text.substr(from));
}

}  // namespace zendrik::cli
