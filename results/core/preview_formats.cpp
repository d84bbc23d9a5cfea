/*
 * Maps a path to a picture format by its text alone, never opening the file. The last path
 * component is cut out, its extension lowered and looked up in a constant table, so "/a/Photo.JPG"
 * becomes "jpg" and gives Jpeg.
 */
#include "results/core/preview_formats.h"

#include <algorithm>
#include <string>

namespace zendrik::results {

namespace {

struct Extension {
    std::string_view name;
    PictureFormat format;
};

// Names must be lower case and without the dot, since the lookup lowers only the path's extension
// and compares exactly. The search takes the first match, so a repeated name further down would
// have no effect.
constexpr Extension kExtensions[] = {
    {"bmp", PictureFormat::Bitmap},
    {"rle", PictureFormat::Bitmap},
    {"dib", PictureFormat::Bitmap},
    {"ico", PictureFormat::Icon},
    {"wmf", PictureFormat::Metafile},
    {"emf", PictureFormat::EnhancedMetafile},
    {"jfif", PictureFormat::Jpeg},
    {"jpg", PictureFormat::Jpeg},
    {"jpe", PictureFormat::Jpeg},
    {"jpeg", PictureFormat::Jpeg},
    {"win", PictureFormat::Targa},
    {"vst", PictureFormat::Targa},
    {"vda", PictureFormat::Targa},
    {"tga", PictureFormat::Targa},
    {"icb", PictureFormat::Targa},
    {"tiff", PictureFormat::Tiff},
    {"tif", PictureFormat::Tiff},
    {"fax", PictureFormat::Tiff},
    {"eps", PictureFormat::Eps},
    {"pcx", PictureFormat::Pcx},
    {"pcc", PictureFormat::Pcx},
    {"scr", PictureFormat::Pcx},
    {"rpf", PictureFormat::Rla},
    {"rla", PictureFormat::Rla},
    {"sgi", PictureFormat::Sgi},
    {"rgba", PictureFormat::Sgi},
    {"rgb", PictureFormat::Sgi},
    {"bw", PictureFormat::Sgi},
    {"psd", PictureFormat::Psd},
    {"pdd", PictureFormat::Psd},
    {"ppm", PictureFormat::PortablePixmap},
    {"pgm", PictureFormat::PortablePixmap},
    {"pbm", PictureFormat::PortablePixmap},
    {"cel", PictureFormat::Autodesk},
    {"pic", PictureFormat::Autodesk},
    {"pcd", PictureFormat::PhotoCd},
    {"cut", PictureFormat::Cut},
    {"psp", PictureFormat::PaintShopPro},
    {"png", PictureFormat::Png},
};

}  // namespace

PictureFormat PictureFormatOf(std::string_view path)
{
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name. Cutting the folders off
    // first keeps a dot in "/x.png/readme" from counting as an extension.
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return PictureFormat::None;
    // A name ending in a dot gives an empty extension, which matches no entry; ".png" gives "png"
    // and counts as Png.
    std::string extension(name.substr(dot + 1));
    // Only ASCII letters are lowered, so the result does not depend on the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    const auto* found = std::find_if(std::begin(kExtensions), std::end(kExtensions),
                                     [&](const Extension& e) { return e.name == extension; });
    return found == std::end(kExtensions) ? PictureFormat::None : found->format;
}

}  // namespace zendrik::results
