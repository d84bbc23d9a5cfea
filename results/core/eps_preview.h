#pragma once
// The picture inside an EPS file. The PostScript itself is never run (that would mean running
// a program from the file); an EPS with a binary header often carries a TIFF picture of its
// page, and that is what the preview shows.

#include <string_view>

namespace zendrik::results {

// The TIFF section of an EPS file with a binary header; empty when there is none or the header
// points outside the file.
std::string_view EpsTiffPreview(std::string_view eps);

}  // namespace zendrik::results
