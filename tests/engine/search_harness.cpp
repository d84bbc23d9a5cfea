/*
 * Runs one search on a worker and gathers what it leaves into a Search, which tests then query by
 * name, by group or as one text. The finish callback copies bare file pointers out of the worker's
 * list. The records are taken over after the wait, so that those pointers can still be followed
 * once the worker is gone.
 */
#include "tests/engine/search_harness.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace zendrik::test {

const FileData& Search::Named(const std::string& name) const
{
    for (const auto& r : records)
        if (r->Name == name)
            return *r;
    throw std::runtime_error("no record " + name);
}

std::map<int32_t, std::vector<std::string>> Search::Groups() const
{
    std::map<int32_t, std::vector<std::string>> groups;
    for (const FileData* f : slots)
        if (f->kind == kindDuplicate)
            groups[f->gID].push_back(f->Name);
    return groups;
}

std::string Search::Describe() const
{
    std::string out;
    for (const FileData* f : slots)
        out += std::to_string(f->kind) + ' ' + std::to_string(f->gID) + ' ' + f->FullPath() + '\n';
    for (const auto& p : problems)
        out += "problem " + p.Path + ": " + std::string(ProblemWhat(p.What)) + ": " + p.Error + '\n';
    return out;
}

Search RunSearch(const std::vector<std::string>& chosen, OperationState& state, ScanThread::NotifyEvent onProgress)
{
    Search out;
    {
        ScanThread worker(state);
        worker.FileList = chosen;
        worker.OnProgress = std::move(onProgress);
        worker.OnFinished = [&](ScanThread& sender) {
            // Counted rather than flagged, so a test can tell one call from two.
            ++out.finished;
            EXPECT_EQ(sender.Status(), tsCompareFiles);
            for (int32_t i = 0; i < sender.List().Count(); ++i)
                out.slots.push_back(sender.List().GetData(i));
        };
        worker.Start();
        worker.WaitFor();
        EXPECT_EQ(worker.Status(), tsIdle);
        // Must come before the worker goes out of scope: Groups and Describe follow the pointers
        // in slots after this block.
        out.records = worker.TakeRecords();
        out.bytesRead = worker.BytesRead();
        out.problems = worker.Problems().All();
    }
    EXPECT_FALSE(state.ThreadWorking);
    out.counters = state.Counters();
    return out;
}

Search RunSearch(const std::vector<std::string>& chosen)
{
    OperationState state;
    return RunSearch(chosen, state);
}

std::string Pattern(size_t size, unsigned seed, size_t flipAt)
{
    std::string bytes(size, '\0');
    std::mt19937 random(seed);
    for (auto& b : bytes)
        b = char(random());
    // The default flipAt, the largest size_t, is never below size, so nothing changes. Otherwise
    // XOR with 1 turns the lowest bit, so the byte is sure to differ: 0x61 becomes 0x60.
    if (flipAt < size)
        bytes[flipAt] = char(bytes[flipAt] ^ 1);
    return bytes;
}

}  // namespace zendrik::test
