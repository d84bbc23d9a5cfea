#pragma once
// Splits one run of equal-sized files into classes of byte-identical contents.
//
// Every "equal" verdict comes from comparing the bytes themselves. Hashes only ever prove
// files different, which lets a large run be split with about one read of each file instead
// of a read per pair; the members of a class are then read once more and compared exactly.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/batched_reads.h"
#include "engine/compared_file.h"
#include "engine/descriptor_budget.h"
#include "engine/file_data.h"
#include "engine/problem_sink.h"
#include "engine/project_state.h"

namespace zendrik {

class RunComparer {
public:
    using Members = std::vector<uint32_t>;  // positions in the run, ascending

    // helpers: how many more threads a long pass over many files may share its work with;
    // descriptors: how many files this comparison, helpers included, may hold open at once
    // (at least 4); wait: how its opens wait for descriptors when the process has run out.
    RunComparer(OperationState& state, ProblemSink& problems, size_t helpers, size_t descriptors, DescriptorWait& wait);

    // The classes of two or more identical files, each ascending, ordered by their first member.
    // Files that cannot be opened or read in full get kind 1 and join no class, each with a
    // problem; so do files removed while they were compared, without one. After a stop request
    // only the classes already complete come back.
    std::vector<Members> Compare(std::span<FileData* const> run);

    bool Stopped() const { return stopped_; }
    uint64_t BytesRead() const { return bytesRead_; }

private:
    void Refine(Members members, int64_t hashedTo);
    void CompareWhole(const Members& members);
    void CompareInStep(const Members& members);
    // The sets of two or more members whose range hashes alike, ordered by their first member.
    std::vector<Members> PartitionByHash(const Members& members, int64_t from, int64_t to);
    void VerifyAgainstFirst(Members members);

    // Whether the members' bytes at offset seem to be in memory already.
    bool SampleInMemory(const Members& members, int64_t offset) const;
    bool Read(ComparedFile& file, uint32_t member, int64_t offset, char* buffer, size_t len);
    // Counts the bytes of a read that succeeded; a failed one makes the member unreadable, with
    // its problem.
    bool Account(const ComparedFile& file, uint32_t member, size_t len, bool read);
    bool OpenMember(ComparedFile& file, uint32_t member);
    // The problem of a file that failed to open (OpenFile) or to read; a file that no longer
    // exists is not one.
    void Report(const ComparedFile& file, uint32_t member, ProblemKind failed);
    // Marks a member as no copy when its file was removed after it was opened.
    bool Vanished(const ComparedFile& file, uint32_t member);
    // After its last block was read before the bytes in between: false, with a problem, when
    // the file no longer ends at its indexed size, and false without one when it lost its name.
    bool StillWhole(ComparedFile& file, uint32_t member);
    // A pause point, then the names of the pair being compared for the progress display.
    void Announce(uint32_t reference, uint32_t current);
    void ShowPair(uint32_t reference, uint32_t current);
    void Unreadable(uint32_t member) { run_[member]->kind = kindUnreadable; }
    void Keep(std::vector<Members> classes);
    // Scratch room for contents, at least `bytes`; what it held before is not kept.
    char* Buffer(size_t bytes);

    OperationState& state_;
    ProblemSink& problems_;
    DescriptorWait& wait_;
    const size_t helpers_;
    const size_t readers_;  // threads of a pass over first blocks
    const size_t maxOpen_;
    std::span<FileData* const> run_;
    int64_t size_ = 0;
    std::vector<Members> found_;
    std::unique_ptr<char[]> buffer_;
    size_t bufferSize_ = 0;
    bool stopped_ = false;
    uint64_t bytesRead_ = 0;
    std::atomic<uint32_t> shown_{0};  // pairs announced; every few are shown
    BatchedReads batchedReads_;
};

// Groups members whose byte strings are equal; the groups, singletons included, come back
// ordered by their first member.
std::vector<RunComparer::Members> PartitionByContent(const RunComparer::Members& members,
                                                     const std::vector<std::string_view>& bytes);

}  // namespace zendrik
