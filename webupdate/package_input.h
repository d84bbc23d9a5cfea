#pragma once
// The bytes of a package from its start offset on: small packages are read
// into memory at once, large ones straight from the file.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace zendrik::update {

class PackageInput {
public:
    static constexpr uint64_t MemoryLimit = 5 * 1024 * 1024;

    // Nothing when the file cannot be opened or is shorter than the offset.
    static std::unique_ptr<PackageInput> open(const std::filesystem::path& file, uint64_t startOffset);

    virtual ~PackageInput() = default;
    virtual size_t read(void* buffer, size_t count) = 0;
    uint64_t remaining() const { return Remaining_; }

protected:
    uint64_t Remaining_ = 0;
};

}  // namespace zendrik::update
