// Reading a picture file for the preview: what is refused, at once, without blocking.

#include "results/core/eps_preview.h"
#include "results/core/picture_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zendrik::results;

TEST(ReadPictureFile, ReadsARegularFileAndRefusesEverythingElse)
{
    const zendrik::test::TempFolder folder;
    const std::string photo = folder.write("caf\xE9.jpg", "picture bytes").string();
    ASSERT_EQ(mkfifo((folder / "x.jpg").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.png");
    folder.write("large.tif", std::string(2000, 'x'));

    const PictureFileBytes read = ReadPictureFile(photo, 1000);
    EXPECT_EQ(read.bytes, "picture bytes");
    EXPECT_EQ(read.error, "");

    struct Case {
        const char* name;
        const char* error;
    };
    const Case refused[] = {
        {"missing.jpg", kFileDoesNotExist},
        {"x.jpg", "Not a regular file"},  // a pipe nobody writes to: refused, never waited on
        {"folder.png", "Not a regular file"},
        {"large.tif", "Too large for a preview"},
    };
    for (const Case& c : refused) {
        const PictureFileBytes result = ReadPictureFile((folder / c.name).string(), 1000);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
    }
}

TEST(EpsTiffPreview, FindsTheTiffSectionOnlyWithinTheFile)
{
    // Binary header: magic, PostScript at 30 (4 bytes), no metafile, TIFF at 34 (3 bytes).
    auto eps = [](uint8_t tiffOffset, uint8_t tiffLength) {
        std::string header("\xC5\xD0\xD3\xC6", 4);
        // Each field becomes four bytes, lowest first. The magic and six fields take 28 bytes and
        // two filler bytes follow, which puts the PostScript at 30 and the TIFF at 34, for 37
        // bytes in all.
        const uint8_t fields[] = {30, 4, 0, 0, tiffOffset, tiffLength};
        for (uint8_t field : fields)
            header += std::string(1, char(field)) + std::string(3, '\0');
        return header + std::string(2, '\xFF') + "%!PSII*";
    };
    EXPECT_EQ(EpsTiffPreview(eps(34, 3)), "II*");
    // 34 + 4 is 38, one byte more than there is; the section is dropped whole and not cut short.
    EXPECT_EQ(EpsTiffPreview(eps(34, 4)), "");  // runs past the end
    EXPECT_EQ(EpsTiffPreview(eps(34, 0)), "");
    EXPECT_EQ(EpsTiffPreview(eps(2, 3)), "");  // inside the header
    // An EPS file that starts directly with its PostScript text has no binary header and therefore
    // no TIFF section to find.
    EXPECT_EQ(EpsTiffPreview("%!PS-Adobe-3.0 EPSF-3.0\n"), "");
}
