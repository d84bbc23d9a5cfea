/*
 * Runs ArchiveReader on packages built in memory and checks its result, its messages and the files
 * left on disk. The fixture's extract writes the package into one folder and unpacks into its
 * neighbour, so a listing of the target shows just what the reader did there. Entries go through
 * rawPackage, whose optional values can claim a wrong size, CRC, version or entry count. Many
 * failure tests put a good entry before the bad one, since only then is there something to roll
 * back. The EntryName test checks the name rules without any archive.
 */
#include "webupdate/archive_reader.h"
#include "webupdate/entry_name.h"
#include "webupdate/ini_file.h"
#include "tests/webupdate/package_fixture.h"
#include "webupdate/package_time.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>

using namespace zendrik::update;
using namespace zendrik::test;
namespace fs = std::filesystem;

namespace {

struct Message {
    MessageKind kind;
    std::string text;
    // Lets a whole list be compared, which fixes the kind, wording, order and number of the
    // messages.
    bool operator==(const Message&) const = default;
};

class ArchiveReaderTest : public testing::Test {
protected:
    // Writes the package into its own folder and extracts it into Dest.
    bool extract(const std::string& package, uint64_t offset = 0)
    {
        // Each call overwrites the package and uses a new reader, but messages pile up in the
        // fixture, so a test that loops and compares them has to clear them itself.
        const fs::path file = Dir / "pkg" / "zendrik.dat";
        writeFile(file, package);
        ArchiveReader reader(file, offset);
        reader.SetUnpackPath(Dest);
        reader.SetPendingDeleteFile(Dir / "pkg" / "001_zendrik.update");
        reader.SetOnMessage([this](MessageKind k, const std::string& t) { Messages.push_back({k, t}); });
        return reader.Extract();
    }

    TempFolder Dir;
    // Built from Dir, so Dir has to stay declared above it.
    fs::path Dest = Dir / "app";
    std::vector<Message> Messages;
};

const Message InvalidBox{MessageKind::mkError, "Error 176: Update File is Invalid or Corrupted"};

TEST_F(ArchiveReaderTest, ReplacesFilesCreatesFoldersAndLeavesNoBackups)
{
    writeFile(Dest / "zendrik", "old program");
    ::chmod((Dest / "zendrik").c_str(), 0755);
    writeFile(Dest / "data" / "lang" / "german.lng", "old texts");
    const std::string big = randomBytes(3 * 1024 * 1024);
    // Only the first round replaces the old files; later ones replace what the round before wrote.
    // The mode set once above thus has to survive four replacements, and the number in the text
    // shows that each round really wrote.
    for (uint8_t method : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(method));
        Messages.clear();
        // Backslash and slash both have to part folders, and the empty file has to appear though
        // it has no data.
        ASSERT_TRUE(extract(rawPackage(method, {{u"zendrik", "new program " + std::to_string(method)},
                                                {u"data\\lang\\german.lng", "new texts"},
                                                {u"data/sounds/notify_01.wav", big},
                                                {u"empty.txt", ""}})));
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(readFile(Dest / "zendrik"), "new program " + std::to_string(method));
        EXPECT_EQ(readFile(Dest / "data/lang/german.lng"), "new texts");
        EXPECT_EQ(readFile(Dest / "data/sounds/notify_01.wav"), big);
        EXPECT_EQ(listTree(Dest), (std::vector<std::string>{"data", "data/lang", "data/lang/german.lng", "data/sounds",
                                                            "data/sounds/notify_01.wav", "empty.txt", "zendrik"}));
    }
    struct stat st {};
    ASSERT_EQ(::stat((Dest / "zendrik").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "a replaced program file stays executable";
    // None of these entries gives a stamp, so the package's default of 45000.5 is expected.
    EXPECT_EQ(st.st_mtime, *unixFromPackageTime(45000.5));
    EXPECT_FALSE(fs::exists(Dir / "pkg" / "001_zendrik.update"));
}

TEST_F(ArchiveReaderTest, StampsAreCutToTwoSeconds)
{
    // 1700000001 has to come out as 1700000000; rounding up would give 1700000002.
    const double stamp = packageTimeFromUnix(1700000001);  // an odd second
    ASSERT_TRUE(extract(rawPackage(1, {{u"a.txt", "a", {}, {}, stamp}})));
    struct stat st {};
    ASSERT_EQ(::stat((Dest / "a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000000);
}

TEST_F(ArchiveReaderTest, EmptyPackageWritesAndReportsNothing)
{
    EXPECT_TRUE(extract(rawPackage(1, {})));
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(fs::exists(Dest));
}

TEST_F(ArchiveReaderTest, UnpackPathDefaultsToThePackagesFolder)
{
    const fs::path file = Dir / "zendrik.dat";
    writeFile(file, rawPackage(3, {{u"sub/x.txt", "x"}}));
    ArchiveReader reader(file);
    ASSERT_TRUE(reader.Extract());
    EXPECT_EQ(readFile(Dir / "sub/x.txt"), "x");
}

TEST_F(ArchiveReaderTest, ReadsFromTheStartOffset)
{
    // The 100 filler bytes are no package, so the result is true only if reading starts behind
    // them.
    EXPECT_TRUE(extract(std::string(100, 'J') + rawPackage(2, {{u"a.txt", "from offset"}}), 100));
    EXPECT_EQ(readFile(Dest / "a.txt"), "from offset");
}

TEST_F(ArchiveReaderTest, LargePackageIsReadFromDisk)
{
    const std::string big = randomBytes(6 * 1024 * 1024);  // above the 5 MiB kept in memory
    // The small entry after the big one shows that reading goes on at the right place.
    ASSERT_TRUE(extract(rawPackage(0, {{u"big.bin", big}, {u"small.txt", "s"}})));
    EXPECT_EQ(readFile(Dest / "big.bin"), big);
    EXPECT_EQ(readFile(Dest / "small.txt"), "s");
}

// Packages that fail before any file is touched, and what the user is told.
TEST_F(ArchiveReaderTest, BrokenHeaderOrTableStopsBeforeAnyFileIsTouched)
{
    const std::string good = rawPackage(1, {{u"keep.txt", "new"}, {u"other.txt", "new"}});
    std::string badSignature = good;
    badSignature[0] = 'X';
    // Nothing follows the table of a stored package without content, so a cut
    // inside the last entry's fixed fields is seen only by the table check.
    const std::string tableOnly = rawPackage(0, {{u"keep.txt", ""}, {u"other.txt", ""}});
    std::string hugeName = rawPackage(0, {{u"keep.txt", "new"}});
    // Byte 28 is the highest of the little-endian length that starts at 25; 0x7F there makes it at
    // least 2130706432.
    hugeName[25 + 3] = '\x7f';  // name length near 2^31 in a tiny package
    struct Case {
        const char* name;
        std::string package;
        Message told;
    };
    // The cuts add up from the header's 25 bytes: 4 for the name length and 16 for the eight
    // UTF-16 units of keep.txt end at 45, so 50 lies inside the entry's fixed fields and 66, 21
    // bytes on, right behind the first entry. rawPackage's third value is the version, its fourth
    // the claimed entry count.
    const std::vector<Case> cases = {
        {"wrong signature", badSignature, InvalidBox},
        {"version 2",
         rawPackage(1, {{u"keep.txt", "new"}}, 2),
         {MessageKind::mkWarning,
          "Error 183: This Archive Version is not supported. Please download newer version from the homepage."}},
        {"ends inside the header", good.substr(0, 20), InvalidBox},
        {"ends inside the table", good.substr(0, 25 + 4 + 16 + 5), InvalidBox},
        {"ends after the first entry", good.substr(0, 25 + 4 + 16 + 21), InvalidBox},
        {"ends inside the last entry's size", tableOnly.substr(0, tableOnly.size() - 14), InvalidBox},
        {"ends one byte before the table's end", tableOnly.substr(0, tableOnly.size() - 1), InvalidBox},
        {"four billion entries", rawPackage(0, {{u"keep.txt", "new"}}, 1, 0xFFFFFFFFu), InvalidBox},
        {"name longer than the package", hugeName, InvalidBox},
        {"empty file", "", InvalidBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Dest / "keep.txt", "old");
        Messages.clear();
        EXPECT_FALSE(extract(c.package));
        EXPECT_EQ(Messages, std::vector<Message>{c.told});
        EXPECT_EQ(listTree(Dest), std::vector<std::string>{"keep.txt"});
        EXPECT_EQ(readFile(Dest / "keep.txt"), "old");
    }
}

TEST_F(ArchiveReaderTest, CrcMismatchWarnsAndRestoresReplacedFiles)
{
    writeFile(Dest / "a.txt", "old a");
    writeFile(Dest / "b.txt", "old b");
    // d.txt carries the wrong CRC 1234 and comes last, so a.txt and b.txt have new contents to
    // take back by then.
    EXPECT_FALSE(extract(rawPackage(
        1, {{u"a.txt", "new a"}, {u"new/c.txt", "new c"}, {u"b.txt", "new b"}, {u"d.txt", "new d", {}, 1234u}})));
    EXPECT_EQ(Messages, (std::vector<Message>{{MessageKind::mkWarning, "Archive corrupted"}}));
    EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
    EXPECT_EQ(readFile(Dest / "b.txt"), "old b");
    // A complete new file stays; the entry that failed leaves nothing behind.
    EXPECT_EQ(listTree(Dest), (std::vector<std::string>{"a.txt", "b.txt", "new", "new/c.txt"}));
}

TEST_F(ArchiveReaderTest, DataStreamEndingEarlyRestoresSilently)
{
    // Random bytes hardly shrink under any method, so cutting the last 1000 hits b.bin's data,
    // well after a.txt.
    const std::string data = randomBytes(200000);
    for (uint8_t method : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(method));
        writeFile(Dest / "a.txt", "old a");
        writeFile(Dest / "b.bin", "old b");
        Messages.clear();
        const std::string package = rawPackage(method, {{u"a.txt", "new a"}, {u"b.bin", data}});
        EXPECT_FALSE(extract(package.substr(0, package.size() - 1000)));
        // Unlike a wrong CRC, a stream that ends early is answered with the false result alone.
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
        EXPECT_EQ(readFile(Dest / "b.bin"), "old b");
        EXPECT_EQ(listTree(Dest), (std::vector<std::string>{"a.txt", "b.bin"}));
    }
}

TEST_F(ArchiveReaderTest, EntryClaimingFourGigabytesFailsCleanly)
{
    writeFile(Dest / "a.txt", "old a");
    // huge.bin claims 4294967295 bytes but brings 900. Messages are not compared, as a disk with
    // less free space than that may have the package refused for its space instead.
    for (uint8_t method : {0, 1}) {
        EXPECT_FALSE(
            extract(rawPackage(method, {{u"a.txt", "new a"}, {u"huge.bin", std::string(900, 'h'), 0xFFFFFFFFu}})));
        EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
        EXPECT_EQ(listTree(Dest), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(ArchiveReaderTest, NameGivenTwiceEndsAsItWasBefore)
{
    struct Case {
        const char* name;
        std::vector<RawEntry> entries;
    };
    // In the first case the backup must still hold "original" and not "first" after a.txt was
    // replaced twice. In the other two n.txt was absent before, so its complete first copy has to
    // go as well, unlike a new file named once, which stays.
    const std::vector<Case> cases = {
        {"replaced file, a later entry fails", {{u"a.txt", "first"}, {u"a.txt", "second"}, {u"z.txt", "z", {}, 1u}}},
        {"new file, its second copy fails its CRC", {{u"n.txt", "first"}, {u"n.txt", "second", {}, 1u}}},
        {"new file, its second copy runs past the data", {{u"n.txt", "first"}, {u"n.txt", "second", 1000u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dest);
        writeFile(Dest / "a.txt", "original");
        EXPECT_FALSE(extract(rawPackage(1, c.entries)));
        EXPECT_EQ(readFile(Dest / "a.txt"), "original");
        EXPECT_EQ(listTree(Dest), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(ArchiveReaderTest, EntryNamedLikeABackupIsRefused)
{
    // The backup of prog would bear the name prog~.wupdbkp, so an entry of that name would collide
    // with it. It has to be refused in either order, also when the name only gets there by way of
    // sub and two dots.
    const std::vector<std::vector<RawEntry>> packages = {
        {{u"prog", "new program"}, {u"prog~.wupdbkp", "shipped"}},
        {{u"prog~.wupdbkp", "shipped"}, {u"prog", "new program"}},
        {{u"prog", "new program"}, {u"prog~.wupdbkp", "shipped"}, {u"z.txt", "z", {}, 1u}},
        {{u"prog", "new program"}, {u"sub/../prog~.wupdbkp", "shipped"}},
    };
    for (const auto& entries : packages) {
        SCOPED_TRACE(entryNameText(entries[1].Name));
        fs::remove_all(Dest);
        writeFile(Dest / "prog", "original");
        EXPECT_FALSE(extract(rawPackage(1, entries)));
        EXPECT_EQ(readFile(Dest / "prog"), "original");
        EXPECT_EQ(listTree(Dest), std::vector<std::string>{"prog"});
    }
}

TEST_F(ArchiveReaderTest, LinkOnTheWayFailsBeforeAnythingIsWritten)
{
    const fs::path outside = Dir / "outside";
    struct Case {
        const char* name;
        fs::path link;    // below Dest
        fs::path target;  // what the link points to
        std::u16string entry;
    };
    // A relative target counts from the link's own folder: ../outside from app and ../../outside
    // from app/data lead to the same place.
    const std::vector<Case> cases = {
        {"relative link to a folder", "lib", "../outside", u"lib/evil"},
        {"absolute link to a folder", "lib", outside, u"lib\\evil"},
        {"link deeper down", "data/lib", "../../outside", u"data/lib/x/evil"},
        {"link to a file used as a folder", "lib", "../outside/file", u"lib/evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Dest);
        fs::remove_all(outside);
        writeFile(outside / "file", "outside");
        writeFile(Dest / "a.txt", "old a");
        fs::create_directories((Dest / c.link).parent_path());
        fs::create_symlink(c.target, Dest / c.link);
        const auto before = listTree(Dest);
        // new.txt and a.txt come before the entry behind the link. A complete new file stays after
        // a rollback, so its absence below shows that the links are checked before the first
        // write.
        EXPECT_FALSE(extract(rawPackage(1, {{u"new.txt", "new"}, {u"a.txt", "new a"}, {c.entry, "evil"}})));
        EXPECT_EQ(listTree(outside), std::vector<std::string>{"file"});
        EXPECT_EQ(readFile(outside / "file"), "outside");
        EXPECT_EQ(listTree(Dest), before) << "nothing is written";
        EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
    }
}

TEST_F(ArchiveReaderTest, LinkInPlaceOfAFileIsReplacedNotWrittenThrough)
{
    writeFile(Dir / "outside" / "cfg", "outside");
    fs::create_directories(Dest);
    // Here the link is the last part of the name and not a folder on the way, so extraction
    // succeeds and puts a real file in its place.
    fs::create_symlink("../outside/cfg", Dest / "cfg");
    ASSERT_TRUE(extract(rawPackage(1, {{u"cfg", "new cfg"}})));
    EXPECT_FALSE(fs::is_symlink(Dest / "cfg"));
    EXPECT_EQ(readFile(Dest / "cfg"), "new cfg");
    EXPECT_EQ(readFile(Dir / "outside" / "cfg"), "outside");
    EXPECT_EQ(listTree(Dest), std::vector<std::string>{"cfg"});
}

TEST_F(ArchiveReaderTest, PackageLargerThanTheFreeSpaceIsRefusedBeforeAnyWrite)
{
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(Dir.path().c_str(), &disk), 0);
    const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    // The loop below adds one entry more than the quotient, so the claimed sum exceeds the free
    // space: with 10 GiB free, 10737418240 / 4294967295 is 2, and three entries claim 12884901885
    // bytes. Past 26 entries the names repeat.
    std::vector<RawEntry> entries = {{u"new.txt", "new"}, {u"a.txt", "new a"}};
    // Entries that claim 4 GiB each, just enough of them to pass the free space;
    // the stream holds nothing for them.
    for (uint64_t i = 0; i <= free / 0xFFFFFFFFu; ++i)
        entries.push_back({u"big" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), "", 0xFFFFFFFFu});
    writeFile(Dest / "a.txt", "old a");
    EXPECT_FALSE(extract(rawPackage(0, entries)));
    EXPECT_EQ(Messages, (std::vector<Message>{
                            {MessageKind::mkError, "There is not enough free disk space to install the update."}}));
    EXPECT_EQ(listTree(Dest), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
}

TEST_F(ArchiveReaderTest, UnsafeNameFailsTheEntryAndRollsBack)
{
    // The names climb out of the folder, are absolute, carry a drive or a server, hold a zero
    // character, name no file at all, or use the backup suffix in one of their parts. The zero
    // needs the explicit length 3, or the string would end after the a.
    const std::vector<std::u16string> names = {
        u"../evil.txt",
        u"..\\evil.txt",
        u"/tmp/evil.txt",
        u"\\evil.txt",
        u"\\\\server\\share\\evil.txt",
        u"C:\\evil.txt",
        u"c:evil.txt",
        u"sub/../../evil.txt",
        u"sub\\..\\../evil.txt",
        std::u16string(u"a\0b", 3),
        u"folder/",
        u"",
        u".",
        u"sub/..",
        u"a.txt~.wupdbkp",
        u"sub\\x~.wupdbkp\\y.txt",
        u"~.wupdbkp",
    };
    for (const std::u16string& name : names) {
        SCOPED_TRACE(entryNameText(name));
        writeFile(Dest / "a.txt", "old a");
        EXPECT_FALSE(extract(rawPackage(1, {{u"a.txt", "new a"}, {name, "evil"}})));
        EXPECT_EQ(readFile(Dest / "a.txt"), "old a");
        EXPECT_EQ(listTree(Dest), std::vector<std::string>{"a.txt"});
        // Listing the folder above the target catches a file that ../evil.txt would put beside it,
        // and a list of pending deletes.
        EXPECT_EQ(listTree(Dir.path()), (std::vector<std::string>{"app", "app/a.txt", "pkg", "pkg/zendrik.dat"}));
    }
}

TEST(EntryName, SafeNamesBecomePathsBelowTheFolder)
{
    // In the third case the single dot is dropped and the two dots cancel x. U+1F600 is two UTF-16
    // units but one character of four UTF-8 bytes.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"a.txt", "a.txt"},
        {u"data\\lang\\german.lng", "data/lang/german.lng"},
        {u"data/./x\\..\\y.txt", "data/y.txt"},
        {u"a//b", "a/b"},
        {u"\u00e4\u20ac\U0001F600.txt", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80.txt"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(safeEntryPath(name), path);
    // 0xD800 opens a pair that x cannot close, so there is no valid UTF-8 for it.
    EXPECT_EQ(safeEntryPath(std::u16string(1, char16_t(0xD800)) + u"x"), std::nullopt) << "unpaired surrogate";
}

TEST_F(ArchiveReaderTest, BackupThatCannotBeDeletedIsListedForTheNextStart)
{
    // A folder in the way is renamed to its backup like a file, but a folder
    // with content cannot be deleted as one.
    writeFile(Dest / "a.txt", "old a");
    writeFile(Dest / "plugin" / "inside.txt", "x");
    ASSERT_TRUE(extract(rawPackage(1, {{u"a.txt", "new a"}, {u"plugin", "now a file"}})));
    EXPECT_EQ(readFile(Dest / "plugin"), "now a file");
    const auto list = IniFile::load(Dir / "pkg" / "001_zendrik.update");
    ASSERT_TRUE(list);
    // The backup of a.txt could be deleted, so the one of plugin is alone in the list, as file1
    // with its full path.
    EXPECT_EQ(list->entries("FILES"),
              (IniFile::Entries{{"file1", (Dest / ("plugin" + std::string(BackupSuffix))).string()}}));
}

}  // namespace
