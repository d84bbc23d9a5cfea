#pragma once
// Which picture files the preview reads, chosen by the file name's extension alone (compared
// without case); any other file shows its file type's icon.

#include <string_view>

namespace zendrik::results {

enum class PictureFormat {
    None,
    Bitmap,
    Icon,
    Metafile,
    EnhancedMetafile,
    Jpeg,
    Targa,
    Tiff,
    Eps,
    Pcx,
    Rla,
    Sgi,
    Psd,
    PortablePixmap,
    Autodesk,
    PhotoCd,
    Cut,
    PaintShopPro,
    Png,
};

// The format of the file at `path` by the text after the last "." of its name; None when the
// name has no extension or one the preview does not know.
PictureFormat PictureFormatOf(std::string_view path);

}  // namespace zendrik::results
