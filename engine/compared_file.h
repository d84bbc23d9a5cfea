#pragma once
// One file opened for comparison: reached without following a link, and holding exactly the
// indexed number of bytes.

#include <cstddef>
#include <cstdint>

#include "file_data.h"

namespace zendrik {

class TComparedFile {
 public:
  TComparedFile() = default;
  TComparedFile(TComparedFile&& other) noexcept;
  TComparedFile& operator=(TComparedFile&& other) noexcept;
  TComparedFile(const TComparedFile&) = delete;
  TComparedFile& operator=(const TComparedFile&) = delete;
  ~TComparedFile() { Close(); }

  bool Open(const TFileData& file);
  // True only when exactly len bytes were delivered from offset, and, for the block that
  // reaches the indexed size, when the file ends there: a file that shrank or grew since it
  // was indexed, or that is no longer a regular file, never reads as complete.
  bool ReadAt(int64_t offset, char* buffer, size_t len) const;
  void Close();

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};

}  // namespace zendrik
