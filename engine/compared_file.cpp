#include "compared_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace zendrik {

TComparedFile::TComparedFile(TComparedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

TComparedFile& TComparedFile::operator=(TComparedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

bool TComparedFile::Open(const TFileData& file) {
  Close();
  size_ = file.Size;
  const std::string path = file.FullPath();
  // Non-blocking, so that a pipe put in the file's place cannot hang the search.
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  // Running out of descriptors is the process's state, not the file's: wait for some to be
  // given back before calling the file unreadable.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fd_ = open(path.c_str(), flags);
    if (fd_ >= 0 || (errno != EMFILE && errno != ENFILE)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return fd_ >= 0;
}

bool TComparedFile::ReadAt(int64_t offset, char* buffer, size_t len) const {
  const bool last = offset + int64_t(len) >= size_;
  while (len > 0) {
    const ssize_t got = pread(fd_, buffer, len, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buffer += got;
    offset += got;
    len -= size_t(got);
  }
  if (!last) return true;
  char extra;
  ssize_t beyond;
  do beyond = pread(fd_, &extra, 1, offset);
  while (beyond < 0 && errno == EINTR);
  return beyond == 0;
}

void TComparedFile::Close() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

}  // namespace zendrik
