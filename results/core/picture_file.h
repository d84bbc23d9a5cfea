#pragma once
// Reading a picture file whole for the preview, safely: a pipe, device or folder given a
// picture's name is refused without waiting on it, a file too large for a preview is refused,
// and the read stops between chunks as soon as its result is no longer wanted.

#include <cstddef>
#include <functional>
#include <string>

namespace zendrik::results {

struct PictureFileBytes {
    std::string bytes;
    std::string error;  // empty when the bytes were read
};

// The message for a path that does not exist.
inline constexpr const char* kFileDoesNotExist = "File do not exist";

PictureFileBytes ReadPictureFile(const std::string& path, size_t maxBytes, const std::function<bool()>& stillWanted);

}  // namespace zendrik::results
