// Which files the preview reads, by their extension.

#include "results/core/preview_formats.h"

#include <gtest/gtest.h>

using namespace zendrik::results;

// Only what follows the last dot of the file name counts, whatever its case: "scan.final.Tif" is a
// TIFF, while "photo.jpg.bak" is none.
TEST(PictureFormatOf, ChoosesByTheLastExtensionWithoutCase)
{
    // In "/a.jpg/readme" the dot belongs to the folder, so the file has no extension. A name that
    // ends with its dot has none either, and neither has "jpg" without a dot.
    const std::pair<const char*, PictureFormat> cases[] = {
        {"/photos/holiday.JPG", PictureFormat::Jpeg},
        {"/photos/scan.final.Tif", PictureFormat::Tiff},
        {"/photos/x.fax", PictureFormat::Tiff},
        {"/a/b.rgba", PictureFormat::Sgi},
        {"/a/b.rgb", PictureFormat::Sgi},
        {"/a/b.pdd", PictureFormat::Psd},
        {"/a/b.win", PictureFormat::Targa},
        {"/a/b.emf", PictureFormat::EnhancedMetafile},
        {"/a/b.png", PictureFormat::Png},
        {"/a/caf\xE9.PBM", PictureFormat::PortablePixmap},
        {"/a/animation.gif", PictureFormat::None},
        {"/a/notes.txt", PictureFormat::None},
        {"/a/jpg", PictureFormat::None},
        {"/a/photo.jpg.bak", PictureFormat::None},
        {"/a.jpg/readme", PictureFormat::None},
        {"/a/ends-with-dot.", PictureFormat::None},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(PictureFormatOf(path), format) << path;
}
