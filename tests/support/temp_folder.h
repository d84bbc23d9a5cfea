#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it. Every test
// that touches files works inside one, so nothing it does can reach beyond it.

#include <filesystem>
#include <string>
#include <string_view>

namespace zendrik::test {

class TempFolder {
public:
    // Throws std::system_error when the folder cannot be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Writes a file below the folder (making its folders) and returns its full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// Bytes that follow from the seed alone, so that a test can write the same contents again.
std::string RandomBytes(size_t size, unsigned seed);

}  // namespace zendrik::test
