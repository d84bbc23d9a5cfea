#include "engine/run_compare.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace zendrik {

namespace {

constexpr int64_t kMemoryBudget = 16 << 20;  // file contents held at once
constexpr size_t kMaxOpen = 64;              // files kept open at once by one comparison
constexpr int64_t kFirstRead = 4 << 10;      // files that differ mostly differ early
constexpr int64_t kLargestRead = 128 << 10;  // larger blocks were no faster, only a larger buffer
constexpr size_t kFewMembers = 8;            // compared directly; more are bucketed by hash first
constexpr size_t kShareHashingFrom = 256;    // members of a hash pass worth sharing among threads
constexpr size_t kReadsInFlight = 8;         // threads reading first blocks side by side
constexpr uint32_t kShowEvery = 64;          // files compared per pair of names shown
constexpr size_t kWorthTheRing = 8;          // fewest files read whole that the ring serves faster

size_t BlockHash(std::string_view block)
{
    return std::hash<std::string_view>{}(block);
}

// Room that the reads fill: left as it comes, since zeroing it would touch every page for nothing,
// and a page's first touch is what costs.
std::unique_ptr<char[]> RoomFor(size_t bytes)
{
    return std::make_unique_for_overwrite<char[]>(bytes);
}

bool Fits(int64_t count, int64_t bytesEach)
{
    return bytesEach == 0 || count <= kMemoryBudget / bytesEach;
}

}  // namespace

// Every file in step holds one descriptor, and opening a very deep one briefly holds a folder as
// well; each hashing thread holds one file and that folder; the ring holds one of its own.
RunComparer::RunComparer(OperationState& state, ProblemSink& problems, size_t helpers, size_t descriptors,
                         DescriptorWait& wait)
    : state_(state),
      problems_(problems),
      wait_(wait),
      helpers_(std::min(helpers, (descriptors - 1) / 2 - 1)),
      readers_(std::min(std::max(kReadsInFlight, helpers + 1), (descriptors - 1) / 2)),
      maxOpen_(std::min(kMaxOpen, descriptors - 2)),
      batchedReads_(maxOpen_)
{
}

std::vector<RunComparer::Members> PartitionByContent(const RunComparer::Members& members,
                                                     const std::vector<std::string_view>& bytes)
{
    std::vector<RunComparer::Members> groups;
    std::vector<size_t> representative;  // position in members of each group's first
    if (members.size() <= kFewMembers) {
        for (size_t i = 0; i < members.size(); ++i) {
            size_t g = 0;
            while (g < groups.size() && bytes[representative[g]] != bytes[i])
                ++g;
            if (g == groups.size()) {
                representative.push_back(i);
                groups.emplace_back();
            }
            groups[g].push_back(members[i]);
        }
        return groups;
    }
    std::unordered_multimap<size_t, size_t> byHash;
    for (size_t i = 0; i < members.size(); ++i) {
        const size_t hash = std::hash<std::string_view>{}(bytes[i]);
        auto [it, end] = byHash.equal_range(hash);
        for (; it != end; ++it)
            if (bytes[representative[it->second]] == bytes[i])
                break;
        if (it != end) {
            groups[it->second].push_back(members[i]);
        } else {
            byHash.emplace(hash, groups.size());
            representative.push_back(i);
            groups.push_back({members[i]});
        }
    }
    return groups;
}

std::vector<RunComparer::Members> RunComparer::Compare(std::span<FileData* const> run)
{
    run_ = run;
    size_ = run.empty() ? 0 : run.front()->Size;
    found_.clear();
    stopped_ = false;
    Members all(run.size());
    for (uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    Refine(std::move(all), 0);
    std::sort(found_.begin(), found_.end());
    return std::move(found_);
}

void RunComparer::Refine(Members members, int64_t hashedTo)
{
    if (members.size() < 2 || stopped_)
        return;
    // Files whose first blocks agree are mostly copies, to be read to the end anyway: where one
    // read takes a whole file, they are read whole at once, as the smallest are from the start.
    const bool small = size_ <= kFirstRead || (hashedTo > 0 && size_ <= kLargestRead);
    if (small && Fits(int64_t(members.size()), size_))
        return CompareWhole(members);
    if (members.size() <= maxOpen_)
        return CompareInStep(members);
    if (hashedTo < size_) {
        const int64_t next = hashedTo == 0 ? std::min(size_, kFirstRead) : size_;
        for (auto& part : PartitionByHash(members, hashedTo, next))
            Refine(std::move(part), next);
        return;
    }
    VerifyAgainstFirst(std::move(members));
}

// Small files: read whole, as many at once as may be open, and the contents are grouped at once.
// A batch goes through the ring first, unless the files are too few to make up for its wait for
// the system's worker that takes the look after each read. What it leaves, or all where there is
// no ring, is read one call at a time: bytes in memory already are taken as each file opens, and
// the others are asked for together, so that a cold disk fetches them side by side.
void RunComparer::CompareWhole(const Members& members)
{
    // Each place has room for the byte beyond the end that the ring asks for.
    const size_t stride = size_t(size_) + 1;
    char* buffer = Buffer(stride * members.size());
    const auto place = [&](size_t position) { return buffer + stride * position; };
    Members readable;
    std::vector<std::string_view> bytes;
    std::vector<ComparedFile> opened(std::min(members.size(), maxOpen_));
    std::vector<std::optional<bool>> fetched(opened.size());
    std::vector<const FileData*> files;
    std::vector<char*> places;
    for (size_t from = 0; from < members.size(); from += opened.size()) {
        const size_t count = std::min(opened.size(), members.size() - from);
        files.clear();
        places.clear();
        for (size_t i = 0; i < count; ++i) {
            Announce(members.front(), members[from + i]);
            if (stopped_)
                return;
            files.push_back(run_[members[from + i]]);
            places.push_back(place(from + i));
        }
        const std::vector<bool> inRing = members.size() >= kWorthTheRing
                                             ? batchedReads_.Read(files, places, size_, size_)
                                             : std::vector<bool>(count, false);
        for (size_t i = 0; i < count; ++i) {
            fetched[i].reset();
            if (inRing[i] || !OpenMember(opened[i], members[from + i]))
                continue;
            fetched[i] = opened[i].ReadAtFromMemory(0, places[i], size_t(size_));
            if (!fetched[i])
                opened[i].WillRead(0, size_);
        }
        for (size_t i = 0; i < count; ++i) {
            const uint32_t m = members[from + i];
            bool read = inRing[i];
            if (read)
                bytesRead_ += uint64_t(size_);
            else if (opened[i].IsOpen())
                read = Account(opened[i], m, size_t(size_),
                               fetched[i] ? *fetched[i] : opened[i].ReadAt(0, places[i], size_t(size_))) &&
                       !Vanished(opened[i], m);
            opened[i].Close();
            if (!read)
                continue;
            readable.push_back(m);
            bytes.emplace_back(places[i], size_t(size_));
        }
    }
    if (!stopped_)
        Keep(PartitionByContent(readable, bytes));
}

// Larger files: all kept open and read side by side, block after block, splitting the set
// wherever contents part; a file leaves as soon as it has no twin left. After the first block
// comes the last: files that differ often differ at an end (headers, trailers, appended data),
// and the bytes between are the most expensive to read.
void RunComparer::CompareInStep(const Members& members)
{
    std::vector<ComparedFile> opened(members.size());
    const auto position = [&](uint32_t m) {
        return size_t(std::lower_bound(members.begin(), members.end(), m) - members.begin());
    };
    const auto file = [&](uint32_t m) -> ComparedFile& { return opened[position(m)]; };
    for (uint32_t m : members) {
        Announce(members.front(), m);
        if (stopped_)
            return;
    }
    // The first blocks come through the ring where it can, and those files stay open for the
    // rest; the others are opened and read one call at a time.
    const int64_t first = std::min(size_, kFirstRead);
    const size_t stride = size_t(first) + 1;
    const auto firstBlocks = RoomFor(stride * members.size());
    std::vector<const FileData*> files;
    std::vector<char*> places;
    for (size_t k = 0; k < members.size(); ++k) {
        files.push_back(run_[members[k]]);
        places.push_back(firstBlocks.get() + stride * k);
    }
    std::vector<UniqueFd> kept;
    const std::vector<bool> fromRing = batchedReads_.ReadKeepingOpen(files, places, first, size_, kept);
    // Whether a file's bytes are fetched from the disk, asked once per file where it matters:
    // only those are announced, which would cost a warm search a call per file and range for
    // nothing.
    enum : char { kUnasked, kOnDisk, kInMemory };
    std::vector<char> whereIs(members.size(), kUnasked);
    Members open;
    for (size_t k = 0; k < members.size(); ++k) {
        const uint32_t m = members[k];
        if (fromRing[k]) {
            opened[k].Adopt(std::move(kept[k]), *run_[m]);
            bytesRead_ += uint64_t(first);
        } else if (!OpenMember(opened[k], m)) {
            continue;
        }
        open.push_back(m);
    }
    std::vector<Members> sets{open};
    const auto largestSet = [&] {
        size_t largest = 0;
        for (const Members& set : sets)
            largest = std::max(largest, set.size());
        return int64_t(largest);
    };
    // Compares the range of every set's members, keeping the parts with two or more members.
    const auto compareRange = [&](int64_t offset, int64_t len) {
        char* buffer = Buffer(size_t(len * largestSet()));
        std::vector<Members> next;
        for (const Members& set : sets) {
            Members readable;
            std::vector<std::string_view> bytes;
            for (uint32_t m : set) {
                Announce(set.front(), m);
                if (stopped_)
                    return;
                if (offset == 0 && fromRing[position(m)]) {
                    readable.push_back(m);
                    bytes.emplace_back(places[position(m)], size_t(len));
                    continue;
                }
                char* place = buffer + size_t(len) * readable.size();
                if (!Read(file(m), m, offset, place, size_t(len))) {
                    file(m).Close();
                    continue;
                }
                readable.push_back(m);
                bytes.emplace_back(place, size_t(len));
            }
            for (auto& part : PartitionByContent(readable, bytes)) {
                if (part.size() < 2)
                    file(part.front()).Close();
                else
                    next.push_back(std::move(part));
            }
        }
        sets = std::move(next);
    };
    // Short ranges are many small reads that a cold disk serves far better when asked for all at
    // once; the longest are runs that the system's own read-ahead already fetches in order (asked
    // for ahead as well, they came slower).
    const auto announce = [&](int64_t offset, int64_t len) {
        if (len >= kLargestRead)
            return;
        for (const Members& set : sets)
            for (uint32_t m : set) {
                if (offset == 0 && fromRing[position(m)])
                    continue;
                char& where = whereIs[position(m)];
                if (where == kUnasked)
                    where = file(m).InMemory(offset) ? kInMemory : kOnDisk;
                if (where == kOnDisk)
                    file(m).WillRead(offset, len);
            }
    };
    int64_t offset = first;
    announce(0, offset);
    compareRange(0, offset);
    int64_t end = size_;
    int64_t block = kFirstRead * 16;
    if (size_ - offset > block && !sets.empty() && !stopped_) {
        end = size_ - kFirstRead;
        announce(end, kFirstRead);
        compareRange(end, kFirstRead);
    }
    while (offset < end && !sets.empty() && !stopped_) {
        const int64_t len = std::min({block, end - offset, kMemoryBudget / largestSet()});
        announce(offset, len);
        compareRange(offset, len);
        offset += len;
        block = std::min(block * 16, kLargestRead);
    }
    if (stopped_)
        return;
    // Where the last block came last, its read already took the look at the end.
    const bool endReadEarly = end < size_;
    for (Members& set : sets)
        std::erase_if(set, [&](uint32_t m) { return endReadEarly ? !StillWhole(file(m), m) : Vanished(file(m), m); });
    Keep(std::move(sets));
}

std::vector<RunComparer::Members> RunComparer::PartitionByHash(const Members& members, int64_t from, int64_t to)
{
    // Each member's hash of the range, or nothing when it could not be read in full.
    std::vector<std::optional<size_t>> hashes(members.size());
    // A pass over many files is shared with the helper threads, members taken in turn. A pass
    // over first blocks mostly waits for the disk, and a disk serves many small reads asked for
    // at once far sooner than one after the other: there more threads read, when the first
    // blocks are not in memory. Warm, they would only queue for the processors.
    const bool firstBlocks = from == 0 && to <= kFirstRead;
    size_t shares = 1;
    if (members.size() >= kShareHashingFrom)
        shares = firstBlocks && !SampleInMemory(members, from) ? readers_ : helpers_ + 1;
    // First blocks go through a ring for each thread, a batch of its members at a time; each
    // ring holds a descriptor of its own. What the rings leave is read one call at a time.
    const size_t batch = firstBlocks ? (maxOpen_ - (shares - 1)) / shares : 0;
    std::vector<char> inRing(members.size(), false);
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> bytes{0};
    std::exception_ptr failure;  // of a helper, passed on to the caller
    std::mutex failureLock;
    // Batches are taken in turn rather than dealt out beforehand: a thread whose processor is
    // busier, or slower in the system's own work, takes fewer.
    std::atomic<size_t> nextBatch{0};
    const auto hashInRing = [&](BatchedReads& ring) {
        const size_t stride = size_t(to) + 1;
        const auto buffer = RoomFor(stride * batch);
        std::vector<const FileData*> files;
        std::vector<char*> places;
        uint64_t read = 0;
        for (size_t first; !stop && (first = nextBatch++ * batch) < members.size();) {
            const size_t end = std::min(first + batch, members.size());
            files.clear();
            places.clear();
            for (size_t i = first; i < end; ++i) {
                ShowPair(members.front(), members[i]);
                places.push_back(buffer.get() + stride * (i - first));
                files.push_back(run_[members[i]]);
            }
            if (PausePoint(state_))
                stop = true;
            const std::vector<bool> done = ring.Read(files, places, to, size_);
            for (size_t k = 0; k < done.size(); ++k) {
                if (!done[k])
                    continue;
                inRing[first + k] = true;
                hashes[first + k] = BlockHash({places[k], size_t(to)});
                read += uint64_t(to);
            }
        }
        bytes += read;
    };
    const auto hashLeft = [&](size_t share) {
        const auto buffer = RoomFor(size_t(std::min(kLargestRead, to - from)));
        uint64_t read = 0;
        for (size_t i = share; i < members.size() && !stop; i += shares) {
            if (inRing[i])
                continue;
            if (PausePoint(state_))
                stop = true;
            ShowPair(members.front(), members[i]);
            ComparedFile file;
            if (!file.Open(*run_[members[i]], wait_)) {
                Report(file, members[i], ProblemKind::OpenFile);
                continue;
            }
            size_t hash = 0;
            bool ok = true;
            for (int64_t offset = from; ok && offset < to && !stop; offset += kLargestRead) {
                const size_t len = size_t(std::min(kLargestRead, to - offset));
                if (PausePoint(state_))
                    stop = true;
                ok = file.ReadAt(offset, buffer.get(), len);
                if (!ok)
                    Report(file, members[i], ProblemKind::ReadFile);
                if (ok)
                    hash = hash * 0x9E3779B97F4A7C15ull + BlockHash({buffer.get(), len});
                read += ok ? len : 0;
            }
            if (ok)
                hashes[i] = hash;
        }
        bytes += read;
    };
    // Runs work(share) for every share, the first on this thread; a failure stops them all.
    const auto inEveryShare = [&](const std::function<void(size_t)>& work) {
        const auto guarded = [&](size_t share) {
            try {
                work(share);
            } catch (...) {
                stop = true;
                std::lock_guard hold(failureLock);
                failure = std::current_exception();
            }
        };
        std::vector<std::jthread> others;
        for (size_t share = 1; share < shares; ++share)
            others.emplace_back(guarded, share);
        guarded(0);
    };
    // Every ring is done before what they left is read one call at a time: else a file of a
    // batch still under way would look left to a thread that has run out of batches, and be
    // read twice.
    if (batch > 0)
        inEveryShare([&](size_t share) {
            std::optional<BatchedReads> own;
            hashInRing(share == 0 ? batchedReads_ : own.emplace(batch));
        });
    if (!stop && std::find(inRing.begin(), inRing.end(), false) != inRing.end())
        inEveryShare(hashLeft);
    if (failure)
        std::rethrow_exception(failure);
    bytesRead_ += bytes;
    if (stop) {
        stopped_ = true;
        return {};
    }

    // Sorted by hash, equal hashes lie together in member order; most hashes are met once.
    std::vector<std::pair<size_t, uint32_t>> byHash;
    byHash.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (hashes[i])
            byHash.emplace_back(*hashes[i], uint32_t(i));
        else
            Unreadable(members[i]);
    }
    std::sort(byHash.begin(), byHash.end());
    std::vector<Members> groups;
    for (size_t from = 0, to; from < byHash.size(); from = to) {
        for (to = from + 1; to < byHash.size() && byHash[to].first == byHash[from].first;)
            ++to;
        if (to - from < 2)
            continue;
        Members& group = groups.emplace_back();
        for (size_t k = from; k < to; ++k)
            group.push_back(members[byHash[k].second]);
    }
    std::sort(groups.begin(), groups.end(), [](const Members& a, const Members& b) { return a.front() < b.front(); });
    return groups;
}

// A set too large to keep open whose members all hash alike: each member is compared with the
// first, two files at a time; those that differ are sorted out among themselves afterwards.
void RunComparer::VerifyAgainstFirst(Members members)
{
    const size_t len = size_t(std::min(kLargestRead, size_));
    char* buffer = Buffer(2 * len);
    while (members.size() >= 2 && !stopped_) {
        const uint32_t first = members.front();
        ComparedFile reference;
        Announce(first, first);
        if (!OpenMember(reference, first)) {
            members.erase(members.begin());
            continue;
        }
        Members same{first}, different;
        bool referenceFailed = false;
        for (size_t k = 1; k < members.size() && !referenceFailed; ++k) {
            const uint32_t m = members[k];
            ComparedFile other;
            Announce(first, m);
            if (stopped_)
                return;
            if (!OpenMember(other, m))
                continue;
            bool equal = true, readable = true;
            for (int64_t offset = 0; equal && offset < size_; offset += int64_t(len)) {
                const size_t part = size_t(std::min(int64_t(len), size_ - offset));
                if (!Read(reference, first, offset, buffer, part)) {
                    referenceFailed = true;
                    break;
                }
                readable = Read(other, m, offset, buffer + len, part);
                equal = readable && std::equal(buffer, buffer + part, buffer + len);
                if (PausePoint(state_)) {
                    stopped_ = true;
                    return;
                }
            }
            if (referenceFailed) {
                different.insert(different.end(), members.begin() + long(k), members.end());
            } else if (equal) {
                if (!Vanished(other, m))
                    same.push_back(m);
            } else if (readable) {
                different.push_back(m);
            }
        }
        if (!referenceFailed && Vanished(reference, first)) {
            // The others are still equal among themselves.
            same.erase(same.begin());
            if (same.size() >= 2)
                found_.push_back(std::move(same));
        } else if (referenceFailed) {
            same.erase(same.begin());
            different.insert(different.end(), same.begin(), same.end());
            std::sort(different.begin(), different.end());
        } else if (same.size() >= 2) {
            found_.push_back(std::move(same));
        }
        members = std::move(different);
    }
}

// A few members spread over the set stand for all of it.
bool RunComparer::SampleInMemory(const Members& members, int64_t offset) const
{
    constexpr size_t kSamples = 3;
    for (size_t k = 0; k < kSamples; ++k) {
        ComparedFile file;
        if (!file.Open(*run_[members[k * (members.size() - 1) / (kSamples - 1)]], wait_) || !file.InMemory(offset))
            return false;
    }
    return true;
}

bool RunComparer::OpenMember(ComparedFile& file, uint32_t member)
{
    if (file.Open(*run_[member], wait_))
        return true;
    Report(file, member, ProblemKind::OpenFile);
    Unreadable(member);
    return false;
}

bool RunComparer::Read(ComparedFile& file, uint32_t member, int64_t offset, char* buffer, size_t len)
{
    return Account(file, member, len, file.ReadAt(offset, buffer, len));
}

bool RunComparer::Account(const ComparedFile& file, uint32_t member, size_t len, bool read)
{
    if (read) {
        bytesRead_ += len;
        return true;
    }
    Report(file, member, ProblemKind::ReadFile);
    Unreadable(member);
    return false;
}

void RunComparer::Report(const ComparedFile& file, uint32_t member, ProblemKind failed)
{
    if (file.Error() == ENOENT || file.Vanished())
        return;  // simply gone
    if (failed == ProblemKind::ReadFile && file.Error() == 0)
        failed = ProblemKind::FileChanged;
    problems_.Add(run_[member]->FullPath(), failed, file.Error());
}

bool RunComparer::Vanished(const ComparedFile& file, uint32_t member)
{
    if (!file.Vanished())
        return false;
    Unreadable(member);
    return true;
}

bool RunComparer::StillWhole(ComparedFile& file, uint32_t member)
{
    if (!file.StillEndsAtIndexedSize()) {
        Report(file, member, ProblemKind::ReadFile);
        Unreadable(member);
        return false;
    }
    return !Vanished(file, member);
}

void RunComparer::Announce(uint32_t reference, uint32_t current)
{
    if (PausePoint(state_))
        stopped_ = true;
    ShowPair(reference, current);
}

void RunComparer::ShowPair(uint32_t reference, uint32_t current)
{
    // The reference's turn with itself is no pair to show. The names are for the eye, which
    // reads a few a second: taking the shared lock for every file of a million would cost the
    // threads more than their reading.
    if (reference == current || shown_.fetch_add(1, std::memory_order_relaxed) % kShowEvery != 0)
        return;
    std::lock_guard hold(state_.SearchLock);
    state_.FileOneText = run_[reference]->Name;
    state_.FileTwoText = run_[current]->Name;
}

void RunComparer::Keep(std::vector<Members> classes)
{
    for (auto& c : classes)
        if (c.size() >= 2)
            found_.push_back(std::move(c));
}

char* RunComparer::Buffer(size_t bytes)
{
    if (bufferSize_ < bytes) {
        buffer_.reset();
        buffer_ = RoomFor(bytes);
        bufferSize_ = bytes;
    }
    return buffer_.get();
}

}  // namespace zendrik
