#pragma once
// One file opened for comparison: a regular file, reached without following a link, whose
// size is still the indexed size.

#include <cstddef>
#include <cstdint>

#include "file_data.h"

namespace zendrik {

class TComparedFile {
 public:
  TComparedFile() = default;
  TComparedFile(TComparedFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TComparedFile& operator=(TComparedFile&& other) noexcept;
  TComparedFile(const TComparedFile&) = delete;
  TComparedFile& operator=(const TComparedFile&) = delete;
  ~TComparedFile() { Close(); }

  // False when the file cannot be opened, is no longer a regular file, or its size changed.
  bool Open(const TFileData& file);
  // True only when exactly len bytes were delivered from offset.
  bool ReadAt(int64_t offset, char* buffer, size_t len) const;
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zendrik
