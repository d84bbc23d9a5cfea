/*
 * Checks the text a file record derives from its name and folder, and the packing of a moment into
 * DOS date and time. The packing tests share a fixture that sets the process's time zone to UTC
 * and puts the old one back. Without it the expected values would hold in one zone only.
 */
#include "engine/file_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/dos_time.h"

namespace zendrik {
namespace {

TEST(FileData, ExtensionIsFromTheLastDotWithTheDot)
{
    // A dot counts even as the first or last character, and the bytes after it are kept as they
    // are, valid UTF-8 or not.
    const std::pair<const char*, const char*> cases[] = {
        {"photo.JPG", ".JPG"}, {"report.tar.gz", ".gz"}, {".profile", ".profile"},    {"ends-in-dot.", "."},
        {"README", ""},        {"a.b\nc", ".b\nc"},      {"caf\xC3\xA9.txt", ".txt"}, {"odd\xFF.b\xFEn", ".b\xFEn"},
    };
    for (const auto& [name, ext] : cases) {
        FileData f;
        f.Name = name;
        EXPECT_EQ(f.Ext(), ext) << name;
    }
}

TEST(FileData, FullPathIsTheSharedFolderAndTheName)
{
    auto folder = std::make_shared<const std::string>("/data/");
    FileData a, b;
    a.Name = "photo.JPG";
    a.Folder = b.Folder = folder;
    EXPECT_EQ(a.Dir(), "/data/");
    EXPECT_EQ(a.FullPath(), "/data/photo.JPG");
    // Equal addresses, not just equal text: both records refer to the one shared string.
    EXPECT_EQ(&a.Dir(), &b.Dir());
    // No folder is set here, so Dir() has to give an empty text without one.
    FileData header;
    header.kind = kindGroupHeader;
    EXPECT_EQ(header.Dir(), "");
    EXPECT_EQ(header.gID, -1);
}

class DosTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before setenv, which may invalidate the pointer. had_ keeps an unset TZ apart
        // from an empty one.
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        had_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string saved_;
    bool had_ = false;
};

TEST_F(DosTime, PacksLocalTimeAndClampsWhatItCannotHold)
{
    struct Case {
        std::time_t moment;
        uint32_t packed;
        const char* what;
    };
    // Year since 1980 << 25, month << 21, day << 16, hour << 11, minute << 5, then seconds halved:
    // 11 / 2 gives 5.
    const Case cases[] = {
        {315532800, 0x00210000u, "1980-01-01 00:00:00"},
        {315532799, 0x00210000u, "one second before 1980: clamped to the first value"},
        {-1000000000, 0x00210000u, "long before 1980"},
        {1781537471, (46u << 25 | 6u << 21 | 15u << 16) | (15u << 11 | 31u << 5 | 5u),
         "2026-06-15 15:31:11, odd second"},
        {4354819199, 0xFF9FBF7Du, "2107-12-31 23:59:59"},
        {4354819200, 0xFF9FBF7Du, "2108: clamped to the last value"},
        {253402300799, 0xFF9FBF7Du, "year 9999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uint32_t(PackDosDateTime(c.moment)), c.packed) << c.what;
}

// In 2044 the year field reaches 64, and 64 << 25 is the top bit: read as signed, such a value is
// negative and sorts before earlier ones.
TEST_F(DosTime, LaterMomentsPackToLargerValuesBefore2044)
{
    EXPECT_LT(PackDosDateTime(1000000000), PackDosDateTime(1000000002));
    EXPECT_LT(PackDosDateTime(1000000000), PackDosDateTime(1700000000));
}

}  // namespace
}  // namespace zendrik
