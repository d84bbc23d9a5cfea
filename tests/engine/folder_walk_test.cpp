/*
 * Walks small trees built for each test and checks which files become records, and which folders
 * become problems. Most tests go through one helper that runs the walk with its own state and
 * ignore list and gives back the records with their paths. Paths are mostly compared sorted,
 * because the file system may list entries in any order. Tests that need other mounts or fewer
 * rights run the walk in a child process, which answers with text; an answer that begins with
 * "skip: " makes the parent skip the test.
 */
#include "engine/folder_walk.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "tests/engine/child_process.h"
#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

using test::TempTree;

// paths[i] is the full path of records[i]: the paths are read off the records after the walk, so
// both have the same order.
struct Walked {
    std::vector<std::string> paths;  // in walk order
    std::vector<std::unique_ptr<FileData>> records;
};

Walked Walk(const std::vector<std::string>& chosen, const std::vector<std::string>& ignore = {})
{
    OperationState state;
    const ProtectedPrefixes prefixes(ignore);
    Walked out;
    // Problems are dropped here. A test that checks them, or the walk's stop, sets up its own
    // FolderWalk.
    ProblemSink problems;
    // The walk fills out.records while it runs, so what it is given is declared first and outlives
    // it.
    FolderWalk walk(state, prefixes, out.records, problems);
    walk.Run(chosen);
    for (const auto& r : out.records)
        out.paths.push_back(r->FullPath());
    // Checked on every call: a duplicate that is counted but gets no record, or the reverse, fails
    // whichever test met it.
    EXPECT_EQ(state.Counters().Files, int32_t(out.records.size()));
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST(FolderWalk, RecordsCarryTheFolderTextSizeAndAge)
{
    TempTree t;
    t.Write("a/one.txt", "12345");
    // Root() ends in a slash. The record's folder must come out the same when the chosen path
    // lacks it.
    const std::string chosen = t.Root().substr(0, t.Root().size() - 1);  // without the slash
    const Walked w = Walk({chosen});
    ASSERT_EQ(w.records.size(), 1u);
    const FileData& r = *w.records[0];
    EXPECT_EQ(r.Dir(), t.Root() + "a/");
    EXPECT_EQ(r.Name, "one.txt");
    EXPECT_EQ(r.Size, 5);
    EXPECT_EQ(r.kind, kindIndexed);
    EXPECT_EQ(r.gID, -1);
    EXPECT_NE(r.Age, 0);
}

TEST(FolderWalk, DepthFirstEachFolderAtOnce)
{
    TempTree t;
    for (const char* p : {"f1", "a/f2", "a/b/f3", "a/b/f4", "a/f5", "c/f6", "f7"})
        t.Write(p, "x");
    const Walked w = Walk({t.Root()});
    ASSERT_EQ(w.paths.size(), 7u);
    // Whatever order the file system lists entries in, every folder's files form one block.
    for (const char* folder : {"a/", "a/b/", "c/"}) {
        // Positions of the files at or below the folder. In one block, last - first + 1 equals
        // their number: the four below "a/" at 1 to 4 give 4 - 1 + 1 = 4, while a stranger among
        // them would make the span 5.
        std::vector<size_t> at;
        for (size_t i = 0; i < w.paths.size(); ++i)
            if (w.paths[i].starts_with(t.Root() + folder))
                at.push_back(i);
        EXPECT_EQ(at.back() - at.front() + 1, at.size()) << folder;
    }
}

// "keepsake" begins with the letters of "keep", so a comparison that ignores where a folder name
// ends would drop keepsake/file too.
TEST(FolderWalk, AProtectedFolderCoversItselfAndBelowNeverASibling)
{
    TempTree t;
    t.Write("keep/direct", "1");
    t.Write("keep/sub/deep", "2");
    t.Write("keepsake/file", "3");
    t.Write("other/file", "4");
    struct Case {
        std::vector<std::string> chosen;
        std::vector<std::string> ignore;
        std::vector<std::string> expected;
    };
    const std::string R = t.Root();
    const Case cases[] = {
        // With or without a trailing slash, reached from above or chosen directly, in any case.
        {{R}, {R + "KEEP/"}, {R + "keepsake/file", R + "other/file"}},
        {{R}, {R + "keep"}, {R + "keepsake/file", R + "other/file"}},
        {{R + "keep"}, {R + "keep/"}, {}},
        {{R + "keep/"}, {R + "keep"}, {}},
        {{R + "keep/sub"}, {R + "keep"}, {}},
        // A chosen single file is never tested against the list.
        {{R + "keep/sub/deep"}, {R + "keep"}, {R + "keep/sub/deep"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sorted(Walk(c.chosen, c.ignore).paths), Sorted(c.expected));
}

TEST(FolderWalk, LinksAreNotFollowedBelowTheChosenPaths)
{
    TempTree t;
    t.Write("real/file", "data");
    // Followed, this link would lead back to the root again and again. The next one would offer
    // real/file under a second name, and the last leads nowhere.
    ASSERT_EQ(symlink(t.Root().c_str(), t.Path("real/loop").c_str()), 0);
    ASSERT_EQ(symlink(t.Path("real/file").c_str(), t.Path("real/link-to-file").c_str()), 0);
    ASSERT_EQ(symlink("/nonexistent", t.Path("real/dangling").c_str()), 0);
    EXPECT_EQ(Walk({t.Root()}).paths, std::vector<std::string>{t.Path("real/file")});
}

// Links on a chosen path, at its end or above it, are resolved once: the records name folders
// that are no links.
TEST(FolderWalk, AChosenLinkIsResolvedOnce)
{
    TempTree t;
    t.Write("real/file", "data");
    t.Write("real/sub/inner", "data");
    ASSERT_EQ(symlink(t.Path("real").c_str(), t.Path("to-folder").c_str()), 0);
    ASSERT_EQ(symlink(t.Path("real/file").c_str(), t.Path("to-file").c_str()), 0);
    EXPECT_EQ(Sorted(Walk({t.Path("to-folder")}).paths),
              (std::vector<std::string>{t.Path("real/file"), t.Path("real/sub/inner")}));
    EXPECT_EQ(Walk({t.Path("to-folder/sub/")}).paths, std::vector<std::string>{t.Path("real/sub/inner")});
    EXPECT_EQ(Walk({t.Path("to-folder/sub/inner")}).paths, std::vector<std::string>{t.Path("real/sub/inner")});
    EXPECT_EQ(Walk({t.Path("to-file")}).paths, std::vector<std::string>{t.Path("real/file")});
    // A link to a protected folder does not get around the protection.
    EXPECT_TRUE(Walk({t.Path("to-folder")}, {t.Path("real")}).paths.empty());
}

TEST(FolderWalk, OnePhysicalFileIsIndexedOnce)
{
    TempTree t;
    t.Write("a/file", "same");
    t.Write("a/sub/inner", "x");
    ASSERT_EQ(link(t.Path("a/file").c_str(), t.Path("a/hardlink").c_str()), 0);
    const std::string R = t.Root();
    // Pairs come in both orders, since the result must not depend on whether the file or its
    // folder is met first.
    const std::vector<std::vector<std::string>> choices = {
        {R + "a"},
        {R + "a", R + "a/sub"},
        {R + "a/sub", R + "a"},
        {R + "a/file", R + "a"},
        {R + "a", R + "a/file"},
        {R + "a/sub/inner", R + "a"},  // a file with one link, chosen as well as its folder
        {R + "a", R + "a/sub/inner"},
        {R + "a/hardlink", R + "a/file"},
        {R + "a", R + "a"},
    };
    for (const auto& chosen : choices) {
        const Walked w = Walk(chosen);
        std::map<std::string, int> count;
        // Either name of the linked file may be met first, so both count as "file"; indexing both
        // would give 2.
        for (const auto& r : w.records)
            ++count[r->Name == "hardlink" ? "file" : r->Name];
        for (const auto& [name, n] : count)
            EXPECT_EQ(n, 1) << name << " via " << chosen.front() << " and " << chosen.back();
    }
}

// A file bound over a name in another folder is still one file: listing both names as copies
// would invite removing the only one.
TEST(FolderWalk, ABindMountedFileIsIndexedOnce)
{
    TempTree t;
    t.Write("src/one", "only copy");
    t.Write("src/two", "another file");
    // A bind mount needs an existing target, and for a file that target must be a file.
    t.Write("other/one alias", "");
    const auto walked = test::RunInChild([&] {
        // unshare changes the calling process, hence the child. Making every mount private keeps
        // the bind mount below from spreading to the namespace the tests run in.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: no private mount namespace here");
        if (mount(t.Path("src/one").c_str(), t.Path("other/one alias").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return std::string("skip: bind mounts refused");
        std::string names;
        for (const auto& path : Sorted(Walk({t.Root()}).paths))
            names += path.substr(t.Root().size()) + "\n";
        return names;
    });
    ASSERT_TRUE(walked);
    if (walked->starts_with("skip: "))
        GTEST_SKIP() << walked->substr(6);
    // Both names now lead to the same inode, and which is met first depends on the listing order.
    // One of them must appear, next to src/two.
    EXPECT_TRUE(*walked == "other/one alias\nsrc/two\n" || *walked == "src/one\nsrc/two\n") << *walked;
}

// Run as a user without rights: a folder that cannot be listed is named, never skipped in
// silence, and the rest is walked.
TEST(FolderWalk, AFolderThatCannotBeListedIsAProblem)
{
    TempTree t;
    t.Write("closed/inside", "x");
    t.Write("open/file", "y");
    // The child gives up its rights later, so the root and "open" must let any user in and list
    // them.
    ASSERT_EQ(chmod(t.Root().c_str(), 0755), 0);
    ASSERT_EQ(chmod(t.Path("open").c_str(), 0755), 0);
    ASSERT_EQ(chmod(t.Path("closed").c_str(), 0), 0);
    const auto seen = test::RunInChild([&] {
        // Root's rights override mode bits: with them the closed folder would be listed and no
        // problem would arise.
        if (!test::BecomeNobody())
            return std::string("skip: cannot give up root");
        OperationState state;
        const ProtectedPrefixes none({});
        std::vector<std::unique_ptr<FileData>> records;
        ProblemSink problems;
        FolderWalk walk(state, none, records, problems);
        // The closed folder is met twice, once on the way down from the root and once as a choice
        // of its own, so its problem is expected twice.
        walk.Run({t.Root(), t.Path("closed/")});
        std::string out;
        for (const auto& r : records)
            out += r->FullPath() + "\n";
        for (const auto& p : problems.All())
            out += p.Path + " | " + std::string(ProblemWhat(p.What)) + " | " + p.Error + "\n";
        return out;
    });
    ASSERT_TRUE(seen);
    if (seen->starts_with("skip: "))
        GTEST_SKIP() << seen->substr(6);
    const std::string closed = t.Path("closed/") + " | cannot list folder | " + std::strerror(EACCES) + "\n";
    EXPECT_EQ(*seen, t.Path("open/file") + "\n" + closed + closed);
}

TEST(FolderWalk, OnlyRegularFilesAreIndexed)
{
    TempTree t;
    t.Write("plain", "x");
    // Opening a pipe to read waits for a writer, and none comes here: the type has to decide.
    ASSERT_EQ(mkfifo(t.Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(Walk({t.Root()}).paths, std::vector<std::string>{t.Path("plain")});
    EXPECT_TRUE(Walk({t.Path("pipe")}).paths.empty());
    EXPECT_TRUE(Walk({"/dev/null"}).paths.empty());
}

TEST(FolderWalk, NamesKeepTheirBytes)
{
    TempTree t;
    // Bytes that are no UTF-8, a line break, outer blanks and the usual maximum of 255 bytes must
    // all come through unchanged.
    const std::vector<std::string> names = {"caf\xC3\xA9", "bad\xFF\xFE", "two\nlines",
                                            " spaced ",    "1",           std::string(255, 'n')};
    std::vector<std::string> paths;
    for (const auto& n : names) {
        t.Write(n, "x");
        paths.push_back(t.Path(n));
    }
    EXPECT_EQ(Sorted(Walk({t.Root()}).paths), Sorted(paths));
}

// A large folder's entries are examined by several threads; each record must still get the size
// of its own file.
TEST(FolderWalk, EveryEntryOfALargeFolderKeepsItsOwnStatus)
{
    TempTree t;
    // Name and size both follow from i: 87 gives "f", 87 % 40 = 7 times "x", "87" and 87 bytes. No
    // two sizes are equal, so a status given to the wrong entry shows. File 0 is empty and still
    // gets a record.
    for (size_t i = 0; i < 500; ++i)
        t.Write("f" + std::string(i % 40, 'x') + std::to_string(i), std::string(i, 'c'));
    const Walked w = Walk({t.Root()});
    ASSERT_EQ(w.records.size(), 500u);
    for (const auto& r : w.records) {
        const size_t number = std::stoul(r->Name.substr(r->Name.find_first_of("0123456789")));
        EXPECT_EQ(r->Size, int64_t(number)) << r->Name;
        EXPECT_EQ(r->Name, "f" + std::string(number % 40, 'x') + std::to_string(number));
    }
}

TEST(FolderWalk, MissingAndEmptyChoicesAddNothing)
{
    TempTree t;
    // An empty choice must not become "/" through an added slash, which would walk the whole
    // system.
    EXPECT_TRUE(Walk({"", t.Path("missing"), t.Path("missing/")}).paths.empty());
}

TEST(FolderWalk, AStopRequestEndsTheWalk)
{
    TempTree t;
    for (int i = 0; i < 50; ++i)
        t.Write("f" + std::to_string(i), "x");
    OperationState state;
    // Set before Run, so the outcome does not hang on timing: not one record may be added.
    state.CancelProcess = true;
    const ProtectedPrefixes none({});
    std::vector<std::unique_ptr<FileData>> records;
    ProblemSink problems;
    FolderWalk walk(state, none, records, problems);
    walk.Run({t.Root()});
    EXPECT_TRUE(walk.Stopped());
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace zendrik
