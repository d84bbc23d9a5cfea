// The three output formats, byte for byte.

#include "cli/result_writers.h"

#include <gtest/gtest.h>

#include <memory>

namespace zendrik::cli {
namespace {

// Owns the records that the groups point to. Each record sits in its own allocation, so the raw
// pointers in groups stay valid when records grows and when the fixture is returned from a
// function.
struct Fixture {
    std::vector<std::unique_ptr<FileData>> records;
    std::vector<DuplicateGroup> groups;

    const FileData* File(const std::string& folder, const std::string& name, int64_t size)
    {
        auto f = std::make_unique<FileData>();
        f->Folder = std::make_shared<const std::string>(folder);
        f->Name = name;
        f->Size = size;
        f->kind = kindDuplicate;
        records.push_back(std::move(f));
        return records.back().get();
    }
};

Fixture TwoGroups()
{
    Fixture x;
    // The byte \xFF makes this name invalid UTF-8, whereas the second group mixes valid UTF-8 with
    // a quote, a backslash and control characters, so each format has to show how it treats both
    // kinds.
    x.groups.push_back({0, 4, {x.File("/t/", "a", 4), x.File("/t/sub/", "b\xFF", 4)}});
    x.groups.push_back(
        {1,
         1536,
         {x.File("/t/", "q\"\\\n\t\x01.txt", 1536), x.File("/t/", "caf\xC3\xA9", 1536), x.File("/t/", "c", 1536)}});
    return x;
}

std::string Written(OutputFormat format, const std::vector<DuplicateGroup>& groups, const SearchCounters& totals = {})
{
    // Made without a stream, the buffer keeps its text in memory for Held.
    OutputBuffer out;
    WriteResults(format, groups, totals, out);
    return out.Held();
}

TEST(ResultWriters, FdupesWritesThePathBytesAndEndsEachGroupWithAnEmptyLine)
{
    const Fixture x = TwoGroups();
    EXPECT_EQ(Written(OutputFormat::Fdupes, x.groups),
              "/t/a\n/t/sub/b\xFF\n\n/t/q\"\\\n\t\x01.txt\n/t/caf\xC3\xA9\n/t/c\n\n");
    EXPECT_EQ(Written(OutputFormat::Fdupes, {}), "");
}

TEST(ResultWriters, JsonCarriesEveryPathLosslessly)
{
    const Fixture x = TwoGroups();
    // A path that is not valid UTF-8 cannot be carried as JSON text, so it goes out as Base64
    // under path_bytes: the nine bytes of /t/sub/b\xFF become twelve characters without padding.
    EXPECT_EQ(Written(OutputFormat::Json, x.groups),
              "[\n"
              "{\"number\": 0, \"size\": 4, \"files\": [{\"path\": \"/t/a\"}, {\"path_bytes\": \"L3Qvc3ViL2L/\"}]},\n"
              "{\"number\": 1, \"size\": 1536, \"files\": [{\"path\": \"/t/q\\\"\\\\\\u000a\\u0009\\u0001.txt\"}, "
              "{\"path\": \"/t/caf\xC3\xA9\"}, {\"path\": \"/t/c\"}]}\n"
              "]\n");
    EXPECT_EQ(Written(OutputFormat::Json, {}), "[]\n");
}

TEST(ResultWriters, TextHasTheGroupRowsAndTheTotals)
{
    const Fixture x = TwoGroups();
    SearchCounters totals;
    totals.Files = 9;
    totals.AllFilesSize = 6000;
    totals.FilesFound = 5;
    // Two files of 4 bytes and three of 1536 make 8 + 4608 = 4616, and 4616 / 1024 rounds to 4.51
    // KB.
    totals.DuplicateSize = 4616;
    EXPECT_EQ(Written(OutputFormat::Text, x.groups, totals),
              "2 Files (4 Byte each), total group size: 8 Byte\n"
              "  /t/a\n  /t/sub/b\\xFF\n\n"
              "3 Files (1.5 KB each), total group size: 4.5 KB\n"
              "  /t/q\"\\\\x0A\\x09\\x01.txt\n  /t/caf\xC3\xA9\n  /t/c\n\n"
              "All Files: 9  (5.86 KB), Duplicate Files: 5, Diskspace used: 4.51 KB\n");
}

TEST(ResultWriters, Base64OfTheStandardVectors)
{
    // Lengths one to six meet each amount of padding twice. The last input gives its length
    // explicitly, as the string would otherwise end before the NUL byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const auto& [bytes, encoded] : cases)
        EXPECT_EQ(Base64(bytes), encoded);
}

TEST(OutputBuffer, ReportsAFailedWrite)
{
    // Opening /dev/full succeeds, but writing to it fails for lack of space, so the error has to
    // come from the write itself.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    {
        OutputBuffer out(full);
        out.Append("lost\n");
        EXPECT_FALSE(out.Flush());
        EXPECT_NE(out.Error(), 0);
    }
    std::fclose(full);
}

}  // namespace
}  // namespace zendrik::cli
