/*
 * Finds duplicates the plain way: the files are indexed by size, each run of equal sizes is loaded
 * into memory, and its files are compared in slot order. Verdicts are keyed by the caller's
 * pointers and start as indexed with no group. Groups are numbered from 0 in the order of their
 * first slots.
 */
#include "tests/engine/pairwise_oracle.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace zendrik::test {

namespace {

constexpr size_t kChunk = 262144;

std::optional<std::string> Contents(const FileData& f)
{
    std::ifstream in(f.FullPath(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file whose length no longer matches its indexed size counts as unreadable, so all contents
    // compared within a run are equally long.
    if (int64_t(bytes.size()) != f.Size)
        return std::nullopt;
    return bytes;
}

// Chunk by chunk from the start, stopping at the first chunk that differs.
bool SameContents(const std::string& a, const std::string& b)
{
    // Two empty strings never enter the loop and count as equal, so empty files form one group.
    for (size_t offset = 0; offset < a.size(); offset += kChunk) {
        const size_t len = std::min(kChunk, a.size() - offset);
        if (a.compare(offset, len, b, offset, len) != 0)
            return false;
    }
    return true;
}

}  // namespace

OracleResult PairwiseOracle(const std::vector<const FileData*>& walkOrder)
{
    OracleResult out;
    IDSortedList<const FileData> list;
    for (const FileData* f : walkOrder) {
        list.Add(f, f->Size);
        out.verdicts[f] = {};
    }
    for (int32_t i = 0; i < list.Count(); ++i)
        out.slots.push_back(list.GetData(i));

    int32_t groupCounter = 0;
    int32_t runStart = 0;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (i + 1 < list.Count() && list.GetID(i + 1) == list.GetID(i))
            continue;
        std::vector<std::optional<std::string>> bytes;
        // A run of one file is not read at all, so its verdict stays indexed even if it could not
        // be opened.
        for (int32_t k = runStart; k <= i && runStart != i; ++k) {
            bytes.push_back(Contents(*out.slots[k]));
            if (!bytes.back())
                out.verdicts[out.slots[k]].kind = kindUnreadable;
        }
        for (int32_t a = runStart; a <= i && runStart != i; ++a) {
            OracleVerdict& A = out.verdicts[out.slots[a]];
            if (A.kind == kindUnreadable || A.kind == kindDuplicate)
                continue;
            const int32_t before = out.FilesFound;
            for (int32_t b = a + 1; b <= i; ++b) {
                OracleVerdict& B = out.verdicts[out.slots[b]];
                if (B.kind == kindUnreadable || B.kind == kindDuplicate)
                    continue;
                if (SameContents(*bytes[a - runStart], *bytes[b - runStart])) {
                    B = {kindDuplicate, groupCounter};
                    ++out.FilesFound;
                    out.DuplicateSize += out.slots[b]->Size;
                }
            }
            // The first file is counted only once a partner is found. For contents x, y, x the
            // first pass marks slots 2 and 0 as group 0, FilesFound is 2, and y uses up no number.
            if (out.FilesFound > before) {
                A = {kindDuplicate, groupCounter};
                ++out.FilesFound;
                out.DuplicateSize += out.slots[a]->Size;
                ++groupCounter;
            }
        }
        runStart = i + 1;
    }
    return out;
}

}  // namespace zendrik::test
