#include "compared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "long_path.h"

namespace zendrik {

namespace {

// How long a file waits for a descriptor before it counts as unopenable.
constexpr auto kDescriptorWait = std::chrono::seconds(10);
constexpr auto kDescriptorPoll = std::chrono::milliseconds(10);

}  // namespace

bool TComparedFile::Open(const TFileData& file) {
  size_ = file.Size;
  const std::string path = file.FullPath();
  // Non-blocking, so that a pipe put in the file's place cannot hang the search.
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  // Running out of descriptors is the process's state, not the file's.
  const auto giveUp = std::chrono::steady_clock::now() + kDescriptorWait;
  for (;;) {
    fd_.Reset(OpenLongPath(path, flags));
    error_ = fd_.Get() >= 0 ? 0 : errno;
    if ((error_ != EMFILE && error_ != ENFILE) || std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(kDescriptorPoll);
  }
  return fd_.Get() >= 0;
}

bool TComparedFile::ReadAt(int64_t offset, char* buffer, size_t len) {
  error_ = 0;
  const bool last = offset + int64_t(len) >= size_;
  while (len > 0) {
    const ssize_t got = pread(fd_.Get(), buffer, len, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    if (got <= 0) return false;
    buffer += got;
    offset += got;
    len -= size_t(got);
  }
  if (!last) return true;
  char extra;
  ssize_t beyond;
  do beyond = pread(fd_.Get(), &extra, 1, offset);
  while (beyond < 0 && errno == EINTR);
  if (beyond < 0) error_ = errno;
  return beyond == 0;
}

bool TComparedFile::Vanished() const {
  struct stat st {};
  return fstat(fd_.Get(), &st) == 0 && st.st_nlink == 0;
}

}  // namespace zendrik
