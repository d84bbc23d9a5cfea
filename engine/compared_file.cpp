#include "compared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace zendrik {

TComparedFile& TComparedFile::operator=(TComparedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool TComparedFile::Open(const TFileData& file) {
  Close();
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
  if (fd_ < 0) return false;
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != file.Size) {
    Close();
    return false;
  }
  posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return true;
}

bool TComparedFile::ReadAt(int64_t offset, char* buffer, size_t len) const {
  while (len > 0) {
    const ssize_t got = pread(fd_, buffer, len, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buffer += got;
    offset += got;
    len -= size_t(got);
  }
  return true;
}

void TComparedFile::Close() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

}  // namespace zendrik
