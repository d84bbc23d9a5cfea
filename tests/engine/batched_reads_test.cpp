#include "engine/batched_reads.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/child_process.h"
#include "engine/file_identity.h"
#include "tests/engine/temp_tree.h"

namespace zendrik {
namespace {

// Only a file that is still what was indexed counts as read; everything else is left to the
// one-call-at-a-time reader, which tells why. A file read whole must deliver its indexed size and
// no more; one read in part, only the bytes asked for. Batches of three, so that one call takes
// several; no descriptor stays open, whichever way the ring took the files.
TEST(BatchedReads, OnlyFilesStillAsIndexedCountAsRead)
{
    struct Case {
        const char* name;
        bool readWhole;
        bool readInPart;
    };
    const std::vector<Case> cases{{"plain", true, true},     {"grown", false, true},    {"shrunk", false, true},
                                  {"short", false, false},   {"link", false, false},    {"pipe", false, false},
                                  {"folder", false, false},  {"missing", false, false}, {"twin", true, true},
                                  {"rewritten", false, true}};
    test::TempTree t;
    t.Write("plain", "contents");
    t.Write("twin", "contents");
    t.Write("grown", "contents!");
    t.Write("shrunk", "content");
    t.Write("short", "con");
    t.Write("rewritten", "contents");
    std::filesystem::create_symlink(t.Path("plain"), t.Path("link"));
    ASSERT_EQ(mkfifo(t.Path("pipe").c_str(), 0600), 0);
    t.Folder("folder");

    // Each as the walk saw it, with the 8 bytes it had then.
    std::vector<FileData> records;
    std::vector<const FileData*> files;
    for (const Case& c : cases)
        records.emplace_back(t.Record(c.name)).Size = 8;
    for (const FileData& record : records)
        files.push_back(&record);
    // The same bytes written again, once the file system's clock has moved on.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t.Write("rewritten", "contents");
    for (const int64_t len : {8, 4}) {
        std::vector<std::string> places(cases.size(), std::string(9, '\0'));
        std::vector<char*> at;
        for (auto& place : places)
            at.push_back(place.data());
        const size_t openBefore = test::OpenDescriptors();
        BatchedReads reads(3);
        const std::vector<bool> read = reads.Read(files, at, len, 8);
        if (!read[0])
            GTEST_SKIP() << "this system gives the process no io_uring";
        for (size_t i = 0; i < cases.size(); ++i) {
            const bool expected = len == 8 ? cases[i].readWhole : cases[i].readInPart;
            EXPECT_EQ(read[i], expected) << cases[i].name << ", " << len << " bytes";
            if (expected) {
                EXPECT_EQ(places[i].substr(0, size_t(len)), std::string("contents").substr(0, size_t(len)))
                    << cases[i].name;
            }
        }
        EXPECT_EQ(test::OpenDescriptors(), openBefore + 1);  // the ring's own
    }
}

// An empty file is read when it still delivers nothing. A pseudo-file that claims to be empty
// yet delivers bytes is not, nor a pipe, which delivers nothing as well.
TEST(BatchedReads, AnEmptyFileMustDeliverNothing)
{
    test::TempTree t;
    t.Write("empty", "");
    ASSERT_EQ(mkfifo(t.Path("pipe").c_str(), 0600), 0);
    const FileData empty = t.Record("empty"), pipe = t.Record("pipe");
    FileData pseudo;
    pseudo.Name = "status";
    pseudo.Folder = std::make_shared<const std::string>("/proc/self/");
    struct stat st {};
    ASSERT_EQ(lstat("/proc/self/status", &st), 0);
    TakeIdentity(pseudo, st);
    const std::vector<const FileData*> files{&empty, &pipe, &pseudo};
    char places[3][1] = {};
    const std::vector<char*> at{places[0], places[1], places[2]};
    BatchedReads reads(4);
    const std::vector<bool> read = reads.Read(files, at, 0, 0);
    if (!read[0])
        GTEST_SKIP() << "this system gives the process no io_uring";
    EXPECT_FALSE(read[1]);
    EXPECT_FALSE(read[2]);
}

}  // namespace
}  // namespace zendrik
