// zendrik-cli --dedupe's run of the groups the search tells it of, stopped part way.

#include "cli/dedupe_run.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/temp_tree.h"
#include "tests/results/core/recorded_file.h"

namespace zendrik::cli {
namespace {

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// Stopped after a dozen files, while the groups are handled on many threads at once: every file
// it says it linked is a link to its group's kept file, every other file is the file it was, and
// the count it gives is the count of those lines.
TEST(DedupeRun, AStopPartWayLeavesJustWhatItSays)
{
    const test::TempTree t;
    std::vector<std::unique_ptr<FileData>> records;
    std::vector<DuplicateGroup> groups;
    std::map<std::string, ino_t> before;
    for (int g = 0; g < 30; ++g) {
        DuplicateGroup& group = groups.emplace_back(DuplicateGroup{g, 5000 + g, {}});
        for (const char* copy : {"x/", "y/", "z/"}) {
            const std::string path = t.Write(copy + std::to_string(g), std::string(size_t(5000 + g), char('a' + g)));
            records.push_back(std::make_unique<FileData>(test::RecordOf(path)));
            records.back()->kind = kindDuplicate;
            records.back()->gID = g;
            group.files.push_back(records.back().get());
            before[path] = InodeOf(path);
        }
    }
    CliOptions options;
    options.dedupe = DedupeAct::HardLink;
    std::atomic<int> asked{0};
    OutputBuffer out;
    {
        DedupeRun run(options, [&] { return ++asked > 12; });
        for (const DuplicateGroup& group : groups)
            run.GroupFound(group);
        run.Finish(out);
    }

    std::map<std::string, std::string> said;  // path -> its line's first word
    std::istringstream lines(out.Held());
    size_t linked = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (line.compare(space + 1, t.Root().size(), t.Root()) == 0) {
            said[line.substr(space + 1)] = line.substr(0, space);
            linked += line.rfind("link ", 0) == 0;
        }
    }
    EXPECT_GE(linked, 1U) << out.Held();
    EXPECT_LE(linked, 12U) << out.Held();
    EXPECT_NE(out.Held().find(std::to_string(linked) + " files were replaced with hard links"), std::string::npos)
        << out.Held();
    for (const DuplicateGroup& group : groups) {
        const std::string keptPath = group.files.front()->FullPath();
        EXPECT_EQ(said[keptPath], "keep");
        for (const FileData* file : group.files) {
            const std::string path = file->FullPath();
            EXPECT_EQ(InodeOf(path), said[path] == "link" ? before[keptPath] : before[path]) << path;
        }
    }
}

}  // namespace
}  // namespace zendrik::cli
