#include "engine/batched_reads.h"

#include <fcntl.h>
#include <liburing.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/compared_file.h"
#include "engine/file_identity.h"
#include "base/files/unique_fd.h"
#include "base/threads/checker_order.h"

namespace zendrik {
namespace {

// liburing maps and unmaps a ring through system calls of its own, which the thread checker does
// not see. When the kernel hands a ring let go of by one thread to another thread's new ring, the
// checker would take the new ring's first requests for a race with the old ring's last ones; it is
// told instead that every ring is set up after the rings let go of before it.
char ringMemory;

}  // namespace

// The ring, and what the kernel writes to or reads from while a batch is under way.
class BatchedReads::Ring {
public:
    explicit Ring(size_t batch) : paths_(batch), looks_(batch)
    {
        // Every request of a batch is taken even when one of them is malformed, so that each has
        // a completion to wait for; a kernel that cannot promise that gets no ring.
        io_uring_params params{};
        params.flags = IORING_SETUP_SUBMIT_ALL | IORING_SETUP_COOP_TASKRUN;
        if (const int failed = io_uring_queue_init_params(unsigned(3 * batch), &ring_, &params))
            throw std::system_error(-failed, std::system_category(), "io_uring");
        thread_checker::TakeOver(&ringMemory);
        // A table of the ring's own descriptors, one for each file of a batch; a kernel without
        // one leaves the plain descriptors.
        direct_ = io_uring_register_files_sparse(&ring_, unsigned(batch)) == 0;
    }
    ~Ring()
    {
        // Before the unmap: whatever ring the kernel gives these addresses to comes after this.
        thread_checker::HandOver(&ringMemory);
        io_uring_queue_exit(&ring_);
    }
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    // Where `keep` is given, the files read are left open, their descriptors put there.
    void ReadBatch(std::span<const FileData* const> files, std::span<char* const> places, int64_t len, int64_t size,
                   std::vector<bool>::iterator read, UniqueFd* keep);

private:
    // A batch whose files are opened, read and closed again in one go, each in a chain of its own.
    void ReadInChains(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                      std::vector<bool>::iterator read);
    // Submits what is prepared and hands each of the `count` completions to take(tag, result).
    template <class Take>
    void Complete(unsigned count, Take take);

    io_uring ring_{};
    bool direct_ = false;
    std::vector<std::string> paths_;
    std::vector<struct statx> looks_;
};

BatchedReads::BatchedReads(size_t batch) : batch_(batch) {}

BatchedReads::~BatchedReads() = default;

std::vector<bool> BatchedReads::Read(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                                     int64_t size)
{
    return Read(files, places, len, size, nullptr);
}

std::vector<bool> BatchedReads::ReadKeepingOpen(std::span<const FileData* const> files, std::span<char* const> places,
                                                int64_t len, int64_t size, std::vector<UniqueFd>& open)
{
    open.clear();
    open.resize(files.size());
    return Read(files, places, len, size, &open);
}

std::vector<bool> BatchedReads::Read(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                                     int64_t size, std::vector<UniqueFd>* open)
{
    std::vector<bool> read(files.size(), false);
    // The ring is set up at the first batch: many searches never need one.
    if (!asked_ && batch_ > 0) {
        asked_ = true;
        try {
            ring_ = std::make_unique<Ring>(batch_);
        } catch (const std::system_error&) {
            // no ring: every file is read one call at a time
        }
    }
    for (size_t from = 0; ring_ && from < files.size(); from += batch_) {
        const size_t count = std::min(batch_, files.size() - from);
        ring_->ReadBatch(files.subspan(from, count), places.subspan(from, count), len, size, read.begin() + long(from),
                         open ? open->data() + from : nullptr);
    }
    return read;
}

void BatchedReads::Ring::ReadBatch(std::span<const FileData* const> files, std::span<char* const> places, int64_t len,
                                   int64_t size, std::vector<bool>::iterator read, UniqueFd* keep)
{
    // Where nothing is looked at after the read and nothing stays open, no descriptor needs to be
    // ours: each file takes a slot of the ring's table, and one call takes the whole batch.
    const bool whole = len == size;
    if (direct_ && !whole && !keep)
        return ReadInChains(files, places, len, read);
    const size_t count = files.size();
    std::vector<UniqueFd> opened(count);
    for (size_t i = 0; i < count; ++i) {
        paths_[i] = files[i]->FullPath();
        io_uring_sqe* sqe = io_uring_get_sqe(&ring_);
        io_uring_prep_openat(sqe, AT_FDCWD, paths_[i].c_str(), ComparedFile::kOpenFlags, 0);
        io_uring_sqe_set_data64(sqe, i);
    }
    Complete(unsigned(count), [&](uint64_t i, int result) {
        if (result >= 0)
            opened[i].Reset(result);
    });

    // Where the whole file is read, one byte more is asked for: a file that delivers it has grown.
    // The look at the file then comes after the read, whatever the read gave, and where nothing
    // stays open the close comes after both.
    enum : uint64_t { kRead, kLook, kClose, kSteps };
    std::vector<int> delivered(count, -1), looked(count, -1);
    unsigned requests = 0;
    const auto next = [&](uint64_t tag) {
        io_uring_sqe* sqe = io_uring_get_sqe(&ring_);
        io_uring_sqe_set_data64(sqe, tag);
        ++requests;
        return sqe;
    };
    for (size_t i = 0; i < count; ++i) {
        const int fd = opened[i].Get();
        if (fd < 0)
            continue;
        io_uring_sqe* sqe = next(kSteps * i + kRead);
        io_uring_prep_read(sqe, fd, places[i], unsigned(whole ? len + 1 : len), 0);
        if (whole) {
            sqe->flags |= IOSQE_IO_HARDLINK;
            sqe = next(kSteps * i + kLook);
            io_uring_prep_statx(sqe, fd, "", AT_EMPTY_PATH, kStatxIdentity | STATX_NLINK, &looks_[i]);
        }
        if (!keep) {
            sqe->flags |= IOSQE_IO_HARDLINK;
            io_uring_prep_close(next(kSteps * i + kClose), opened[i].Release());
        }
    }
    Complete(requests, [&](uint64_t tag, int result) {
        if (tag % kSteps != kClose)
            (tag % kSteps == kRead ? delivered : looked)[tag / kSteps] = result;
    });

    requests = 0;
    for (size_t i = 0; i < count; ++i) {
        read[long(i)] = delivered[i] == len &&
                        (!whole || (looked[i] == 0 && IsRecordedFile(looks_[i], *files[i]) && looks_[i].stx_nlink > 0));
        if (!keep)
            continue;
        if (read[long(i)])
            keep[i] = std::move(opened[i]);
        else if (opened[i].Get() >= 0)
            io_uring_prep_close(next(i), opened[i].Release());
    }
    Complete(requests, [](uint64_t, int) {});
}

void BatchedReads::Ring::ReadInChains(std::span<const FileData* const> files, std::span<char* const> places,
                                      int64_t len, std::vector<bool>::iterator read)
{
    // A slot takes no descriptor flags: it is never inherited by another program.
    constexpr int kFlags = ComparedFile::kOpenFlags & ~O_CLOEXEC;
    enum : uint64_t { kOpen, kRead, kClose, kSteps };
    for (size_t i = 0; i < files.size(); ++i) {
        const unsigned slot = unsigned(i);
        paths_[i] = files[i]->FullPath();
        // A failed open cancels the rest of its chain; the close follows the read whatever it gave.
        io_uring_sqe* sqe = io_uring_get_sqe(&ring_);
        io_uring_prep_openat_direct(sqe, AT_FDCWD, paths_[i].c_str(), kFlags, 0, slot);
        io_uring_sqe_set_data64(sqe, kSteps * i + kOpen);
        sqe->flags |= IOSQE_IO_LINK;
        sqe = io_uring_get_sqe(&ring_);
        io_uring_prep_read(sqe, int(slot), places[i], unsigned(len), 0);
        io_uring_sqe_set_data64(sqe, kSteps * i + kRead);
        sqe->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        sqe = io_uring_get_sqe(&ring_);
        io_uring_prep_close_direct(sqe, slot);
        io_uring_sqe_set_data64(sqe, kSteps * i + kClose);
    }
    Complete(unsigned(kSteps * files.size()), [&](uint64_t tag, int result) {
        if (tag % kSteps == kRead)
            read[long(tag / kSteps)] = result == len;
    });
}

template <class Take>
void BatchedReads::Ring::Complete(unsigned count, Take take)
{
    if (count == 0)
        return;
    int result;
    do
        result = io_uring_submit_and_wait(&ring_, count);
    while (result == -EINTR);
    if (result < 0)
        throw std::system_error(-result, std::system_category(), "io_uring");
    for (unsigned got = 0; got < count;) {
        io_uring_cqe* cqe = nullptr;
        result = io_uring_wait_cqe(&ring_, &cqe);
        if (result == -EINTR)
            continue;
        if (result < 0)
            throw std::system_error(-result, std::system_category(), "io_uring");
        take(io_uring_cqe_get_data64(cqe), cqe->res);
        io_uring_cqe_seen(&ring_, cqe);
        ++got;
    }
}

}  // namespace zendrik
