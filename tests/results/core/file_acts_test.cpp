// Every act on a recorded file (removal, Trash, copy, move) takes the file it was given and no
// other: a folder swapped for a link leads to nothing, a folder swapped after it was opened
// still leads to the recorded file, and a file rewritten behind the record's back is left alone.

#include "results/core/delete_file.h"
#include "results/core/desktop_trash.h"
#include "results/core/file_check.h"
#include "results/core/safe_transfer.h"

#include "tests/results/core/recorded_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace zendrik::results {
namespace {

namespace fs = std::filesystem;

// Brings the different outcomes of the acts into one form. Both fields are false when an act was
// refused for some other reason, such as a folder that could not be reached.
struct ActResult {
    bool acted = false;
    bool stale = false;  // refused because the file is no longer the recorded one
};

// The name is more than a label: it becomes the suffix of the test's name, so it must hold only
// letters, digits or underscores, and the tests compare it with "copy" to know whether the source
// should remain.
struct ActCase {
    const char* what;
    std::function<ActResult(const FolderFile&, const FileData&, const test::TempFolder&)> act;
};

// GoogleTest finds this function by its argument's type and uses it in messages; without it a case
// would be printed as raw bytes.
void PrintTo(const ActCase& c, std::ostream* os)
{
    *os << c.what;
}

// The destination is made before the transfer is tried, so an empty "to" folder remains after a
// refusal. ESTALE is the error that marks a file which no longer matches its record.
ActResult Transferred(TransferKind kind, const FolderFile& file, const FileData& record, const test::TempFolder& tmp)
{
    fs::create_directories(tmp / "to");
    const TransferOutcome outcome = TransferRecordedFile(kind, file, record, (tmp / "to").native() + "/");
    return {!outcome.error, outcome.error.value() == ESTALE};
}

const ActCase kActs[] = {
    {"remove",
     [](const FolderFile& file, const FileData& record, const test::TempFolder&) {
         const std::error_code error = RemoveRecordedFile(file, record);
         return ActResult{!error, error.value() == ESTALE};
     }},
    {"trash",
     [](const FolderFile& file, const FileData& record, const test::TempFolder& tmp) {
         // The outcome carries a text and no error code, so staleness is read from the wording; a
         // change to that message has to be made here as well.
         TrashRun run((tmp / "share/Trash").native());
         const TrashOutcome outcome = run.Trash(file, record);
         return ActResult{outcome.trashed, outcome.failure.find("changed since the search") != std::string::npos};
     }},
    {"copy", [](const FolderFile& file, const FileData& record,
                const test::TempFolder& tmp) { return Transferred(TransferKind::Copy, file, record, tmp); }},
    {"move", [](const FolderFile& file, const FileData& record,
                const test::TempFolder& tmp) { return Transferred(TransferKind::Move, file, record, tmp); }},
};

// Where an act may have put the file: the Trash and the destination folder.
bool NothingArrived(const test::TempFolder& tmp)
{
    // A place that was never made counts as empty. The existence test must come first, since
    // fs::is_empty throws on a missing path.
    for (const char* place : {"share/Trash/files", "to"})
        if (fs::exists(tmp / place) && !fs::is_empty(tmp / place))
            return false;
    return true;
}

class FileActTest : public testing::TestWithParam<ActCase> {
protected:
    test::TempFolder tmp;
};

TEST_P(FileActTest, ARecordedFileIsActedOn)
{
    const fs::path file = tmp.write("data/odd\xFF.txt", "same");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);  // read-only goes like any other
    const FileData record = test::RecordOf(file);

    const ActResult result = GetParam().act(OpenRecordedFile(record), record, tmp);

    EXPECT_TRUE(result.acted);
    // Only a copy leaves the source where it was; the other three acts take it away.
    EXPECT_EQ(fs::exists(file), std::string_view(GetParam().what) == "copy");
}

TEST_P(FileActTest, AFolderSwappedForALinkLeadsToNoOtherFile)
{
    const fs::path file = tmp.write("data/f.txt", "same");
    const FileData record = test::RecordOf(file);
    const fs::path decoy = tmp.write("decoy/f.txt", "same");
    // The decoy gets the recorded file's access and modification times on top of the same name,
    // size and content, so a check of those alone would take it for the recorded file.
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, decoy.c_str(), times, 0), 0);
    // The swap comes after the record was taken and before the folder is opened, so the recorded
    // path now runs through a link.
    const fs::path aside = test::SwapFolderForLink(tmp / "data", tmp / "decoy");

    const ActResult result = GetParam().act(OpenRecordedFile(record), record, tmp);

    EXPECT_FALSE(result.acted);
    EXPECT_EQ(test::ReadFile(decoy), "same");
    // The recorded file still lies in the folder that was set aside, and it too must be untouched.
    EXPECT_EQ(test::ReadFile(aside / "f.txt"), "same");
    EXPECT_TRUE(NothingArrived(tmp));
}

TEST_P(FileActTest, AFolderSwappedOnceOpenStillLeadsToTheRecordedFile)
{
    const fs::path file = tmp.write("data/f.txt", "mine");
    const FileData record = test::RecordOf(file);
    // The decoy has the same length but other content, which shows afterwards that it was not the
    // file acted on.
    const fs::path decoy = tmp.write("decoy/f.txt", "them");
    // Opening before the swap is the point of this test: an open descriptor stays with its folder
    // when that is renamed, so an act that works from the descriptor reaches the recorded file,
    // while one that went by path again would meet the link.
    const FolderFile opened = OpenRecordedFile(record);
    const fs::path aside = test::SwapFolderForLink(tmp / "data", tmp / "decoy");

    const ActResult result = GetParam().act(opened, record, tmp);

    EXPECT_TRUE(result.acted);
    EXPECT_EQ(test::ReadFile(decoy), "them");
    EXPECT_EQ(fs::exists(aside / "f.txt"), std::string_view(GetParam().what) == "copy");
}

TEST_P(FileActTest, AFileRewrittenWithItsTimesPutBackIsLeftAlone)
{
    const fs::path file = tmp.write("data/f.txt", "same");
    const FileData record = test::RecordOf(file);
    const FolderFile opened = OpenRecordedFile(record);
    // "SAME" is as long as "same", so neither the size nor the restored times give the rewrite
    // away.
    test::RewriteKeepingTimes(file, "SAME");

    const ActResult result = GetParam().act(opened, record, tmp);

    EXPECT_FALSE(result.acted);
    // Here the folder is still open and the file still there, so the refusal must be the one for a
    // changed file and not some other failure.
    EXPECT_TRUE(result.stale);
    EXPECT_EQ(test::ReadFile(file), "SAME");
    EXPECT_TRUE(NothingArrived(tmp));
}

INSTANTIATE_TEST_SUITE_P(Acts, FileActTest, testing::ValuesIn(kActs),
                         [](const testing::TestParamInfo<ActCase>& info) { return std::string(info.param.what); });

TEST(RemoveRecordedFile, SaysWhyAFileDidNotGo)
{
    const test::TempFolder tmp;
    const fs::path file = tmp.write("data/f.txt", "same");
    const FileData record = test::RecordOf(file);
    const FolderFile opened = OpenRecordedFile(record);
    // With the folder open and its entry gone, the answer is "no such file", kept apart from the
    // ESTALE of a file that is there but changed.
    fs::remove(file);
    EXPECT_EQ(RemoveRecordedFile(opened, record), std::errc::no_such_file_or_directory);

    // Built by hand as the result of a failed open: there is no folder to act in, and the error
    // stored with it has to come back unchanged.
    FolderFile unreachable;
    unreachable.name = record.Name;
    unreachable.error = ELOOP;
    EXPECT_EQ(RemoveRecordedFile(unreachable, record).value(), ELOOP);
}

}  // namespace
}  // namespace zendrik::results
