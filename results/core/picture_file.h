#pragma once
// Reading a picture file whole for the preview, safely: a pipe, device or folder given a
// picture's name is refused without waiting on it, and a file too large for a preview is refused.

#include <cstddef>
#include <string>

namespace zendrik::results {

struct PictureFileBytes {
    std::string bytes;
    std::string error;  // empty when the bytes were read
};

// The message for a path that does not exist.
inline constexpr const char* kFileDoesNotExist = "File do not exist";

PictureFileBytes ReadPictureFile(const std::string& path, size_t maxBytes);

}  // namespace zendrik::results
