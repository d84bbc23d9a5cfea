#pragma once
// What a search could not do: folders it could not list, files it could not read, phases that
// failed. The walk and the comparison add to it from any thread; whoever shows the outcome
// reads it once the search is over.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zendrik {

enum class ProblemKind {
    OpenFolder,   // a folder could not be opened or listed
    StatEntry,    // an entry of a folder could not be examined
    OpenFile,     // a file could not be opened for comparison
    ReadFile,     // a file could not be read for comparison
    FileChanged,  // a file's size changed between indexing and comparison
    CompareRun,   // comparing a run of equal-sized files failed
    SearchPhase,  // a whole phase of the search failed
};

struct Problem {
    std::string Path;  // bytes; empty for a problem of the whole search
    ProblemKind What = ProblemKind::OpenFile;
    std::string Error;  // the system's own words for what went wrong
};

// A few words saying what failed, for a log line.
std::string_view ProblemWhat(ProblemKind kind);

class ProblemSink {
public:
    void Add(Problem problem);
    void Add(std::string path, ProblemKind what, int error);
    // A copy of everything added so far, in the order it was added.
    std::vector<Problem> All() const;
    bool Empty() const;

private:
    mutable std::mutex lock_;
    std::vector<Problem> problems_;
};

// The message of the exception being handled; call it inside a catch block.
std::string CurrentFailureText();

}  // namespace zendrik
