#include "webupdate/package_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zendrik::update {
namespace {

struct FileCloser {
    // unique_ptr does not call this for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

class FileInput : public PackageInput {
public:
    FileInput(FilePtr file, uint64_t remaining) : File_(std::move(file)) { Remaining_ = remaining; }
    size_t read(void* buffer, size_t count) override
    {
        // Bounded by the size found at opening, so bytes appended to the file later are not read.
        const size_t n = std::fread(buffer, 1, std::min<uint64_t>(count, Remaining_), File_.get());
        Remaining_ -= n;
        return n;
    }

private:
    FilePtr File_;
};

class MemoryInput : public PackageInput {
public:
    explicit MemoryInput(std::vector<unsigned char> data) : Data_(std::move(data)) { Remaining_ = Data_.size(); }
    size_t read(void* buffer, size_t count) override
    {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, Remaining_));
        if (n == 0)
            return 0;  // an empty package has no bytes to point at
        // The position follows from Remaining_: with 10 bytes and 4 remaining, copying starts at
        // 6.
        std::memcpy(buffer, Data_.data() + (Data_.size() - Remaining_), n);
        Remaining_ -= n;
        return n;
    }

private:
    std::vector<unsigned char> Data_;
};

}  // namespace

std::unique_ptr<PackageInput> PackageInput::open(const std::filesystem::path& file, uint64_t startOffset)
{
    FilePtr f(std::fopen(file.c_str(), "rb"));
    if (!f || fseeko(f.get(), 0, SEEK_END) != 0)
        return nullptr;
    const off_t size = ftello(f.get());
    // The sign is tested first, because -1 cast to unsigned would pass as a huge size. An offset
    // equal to the size is accepted and leaves nothing to read.
    if (size < 0 || static_cast<uint64_t>(size) < startOffset ||
        fseeko(f.get(), static_cast<off_t>(startOffset), SEEK_SET) != 0)
        return nullptr;
    const uint64_t remaining = static_cast<uint64_t>(size) - startOffset;
    // The size of the whole file decides, not the rest after the offset; exactly 5 MiB still goes
    // into memory.
    if (static_cast<uint64_t>(size) > MemoryLimit)
        return std::make_unique<FileInput>(std::move(f), remaining);

    std::vector<unsigned char> data(remaining);
    // A short read yields nothing rather than a truncated package; the file is closed on either
    // return.
    if (std::fread(data.data(), 1, data.size(), f.get()) != data.size())
        return nullptr;
    return std::make_unique<MemoryInput>(std::move(data));
}

}  // namespace zendrik::update
