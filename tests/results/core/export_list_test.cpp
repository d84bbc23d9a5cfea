// "Export List...": CSV quoting, the CLI's JSON, names that are not UTF-8, and destinations
// that cannot be written.

#include "results/core/export_list.h"

#include "engine/dos_time.h"
#include "cli/result_writers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// Owns the records apart from the groups that point to them. Each record sits in its own
// allocation, so its address holds while the vector grows and when the whole struct is moved; a
// vector of plain FileData would leave the pointers dangling. The struct must outlive any copy
// made of its groups.
struct Groups {
    std::vector<std::unique_ptr<FileData>> records;
    std::vector<DuplicateGroup> groups;

    // The folder has to end in '/', because the path is the folder and the name put together:
    // "/t/" and "a,b" give "/t/a,b". An age of 0 stands for a file without a recorded date.
    const FileData* File(const std::string& folder, const std::string& name, int64_t size, int32_t age = 0)
    {
        auto f = std::make_unique<FileData>();
        f->Folder = std::make_shared<const std::string>(folder);
        f->Name = name;
        f->Size = size;
        f->Age = age;
        f->kind = kindDuplicate;
        records.push_back(std::move(f));
        return records.back().get();
    }
};

// 2024-05-17 13:45:08 packed as a DOS date and time.
constexpr int32_t kAge = ((2024 - 1980) << 25) | (5 << 21) | (17 << 16) | (13 << 11) | (45 << 5) | (8 / 2);

// Each name tests another part of the writers: a comma, a byte that is not UTF-8, quotes and a
// line break. Only the first group has a date, so the second shows what an absent one looks like.
Groups TwoGroups()
{
    Groups x;
    x.groups.push_back({0, 4, {x.File("/t/", "a,b", 4, kAge), x.File("/t/sub/", "odd\xFF", 4, kAge)}});
    x.groups.push_back({1, 1536, {x.File("/t/", "say \"hi\"", 1536), x.File("/t/", "two\nlines", 1536)}});
    return x;
}

TEST(ExportList, CsvFieldsAreQuotedOnlyWhenTheyMustBe)
{
    // A comma, a quote, a line feed or a carriage return puts the field in quotes, and quotes
    // inside it are doubled: say "hi" becomes "say ""hi""". An empty text stays empty, without
    // quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"/t/plain.txt", "/t/plain.txt"},
        {"", ""},
        {"/t/a,b", "\"/t/a,b\""},
        {"/t/say \"hi\"", "\"/t/say \"\"hi\"\"\""},
        {"/t/two\nlines", "\"/t/two\nlines\""},
        {"/t/cr\rhere", "\"/t/cr\rhere\""},
        {"/t/odd\xFF", "/t/odd\xFF"},  // bytes as they are
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

TEST(ExportList, DosTimesReadAsDateAndTime)
{
    // DOS times count seconds in steps of two: 8 is stored as 4 and read back as 8. An odd second
    // could not survive the trip.
    EXPECT_EQ(DosDateTimeText(kAge), "2024-05-17 13:45:08");
    EXPECT_EQ(DosDateTimeText(0), "");  // no date recorded
    // The expected text is made from local time here rather than written out, so the test holds in
    // whatever time zone it runs.
    const std::time_t moment = 1700000000;
    std::tm local{};
    localtime_r(&moment, &local);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &local);
    EXPECT_EQ(DosDateTimeText(PackDosDateTime(moment)), expected);  // 1700000000 is an even second
}

TEST(ExportList, TheSuffixChoosesTheFormat)
{
    // Upper and lower case count alike, and the dot is needed: /t/json has no suffix and falls to
    // CSV, as do unknown suffixes.
    const std::pair<std::string, ListFormat> cases[] = {
        {"/t/list.json", ListFormat::Json}, {"/t/LIST.JSON", ListFormat::Json}, {"/t/list.csv", ListFormat::Csv},
        {"/t/list.txt", ListFormat::Csv},   {"/t/json", ListFormat::Csv},       {"/t/list", ListFormat::Csv},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ListFormatFor(name), format) << name;
}

TEST(ExportList, CsvHasOneRowPerFileAndKeepsTheBytes)
{
    const test::TempFolder tmp;
    const Groups x = TwoGroups();
    const auto file = (tmp / "list.csv").native();
    ASSERT_EQ(ExportList(file, x.groups), "");
    // Rows end in \r\n, while the line break inside a name stays a bare \n within its quotes. Rows
    // without a date keep their last comma, so every row has four fields.
    EXPECT_EQ(test::ReadFile(file), "group,size,path,modified\r\n"
                                    "0,4,\"/t/a,b\",2024-05-17 13:45:08\r\n"
                                    "0,4,/t/sub/odd\xFF,2024-05-17 13:45:08\r\n"
                                    "1,1536,\"/t/say \"\"hi\"\"\",\r\n"
                                    "1,1536,\"/t/two\nlines\",\r\n");
}

TEST(ExportList, JsonIsWhatTheCommandLinePrints)
{
    const test::TempFolder tmp;
    const Groups x = TwoGroups();
    // The empty list goes first and the filled one is then exported over the same file, which
    // makes the second pass a replacement too.
    for (const auto& groups : {std::vector<DuplicateGroup>{}, x.groups}) {
        const auto file = (tmp / "list.Json").native();
        ASSERT_EQ(ExportList(file, groups), "");
        cli::OutputBuffer printed;
        cli::WriteJson(groups, printed);
        EXPECT_EQ(test::ReadFile(file), printed.Held());
    }
    // The last pass left the filled list in the file, so this looks at real entries.
    EXPECT_NE(test::ReadFile(tmp / "list.Json").find("path_bytes"), std::string::npos);
}

TEST(ExportList, AnUnwritableDestinationFailsCleanly)
{
    const test::TempFolder tmp;
    const Groups x = TwoGroups();
    fs::create_directory(tmp / "taken");
    tmp.write("taken/keep", "mine");
    // One destination lies in a folder that does not exist; the other is itself a folder with
    // something in it.
    for (const fs::path& destination : {tmp / "missing" / "list.csv", tmp / "taken"}) {
        EXPECT_NE(ExportList(destination.native(), x.groups), "") << destination;
    }
    EXPECT_EQ(test::ReadFile(tmp / "taken" / "keep"), "mine");
    std::vector<fs::path> left;
    // Walking the whole tree also finds a temporary file left under some other name or in a
    // subfolder.
    for (const auto& entry : fs::recursive_directory_iterator(tmp.path()))
        left.push_back(entry.path());
    EXPECT_EQ(left.size(), 2u);  // taken/ and taken/keep: no half-written list stays behind
}

TEST(ExportList, ReplacesAnExistingListWhole)
{
    const test::TempFolder tmp;
    // The old content is far longer than the new header line, so writing over it without cutting
    // it off would leave x's behind. A list without groups still gets its header.
    const auto file = tmp.write("list.csv", std::string(10000, 'x'));
    ASSERT_EQ(ExportList(file.native(), {}), "");
    EXPECT_EQ(test::ReadFile(file), "group,size,path,modified\r\n");
}

}  // namespace
}  // namespace zendrik::results
