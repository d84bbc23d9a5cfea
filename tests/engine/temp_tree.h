#pragma once
// A temporary folder that a test fills with files and that is removed afterwards.

#include <string>
#include <string_view>

namespace zendrik::test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The folder, ending in '/'.
  const std::string& Root() const { return root_; }
  std::string Path(std::string_view relative) const { return root_ + std::string(relative); }

  // Writes a file (making its folders), returns its full path.
  std::string Write(std::string_view relative, std::string_view contents) const;
  std::string Folder(std::string_view relative) const;
  // A file of the given size whose bytes come from the seed, with the byte at each listed
  // offset changed by `flip`.
  std::string WritePattern(std::string_view relative, size_t size, unsigned seed, size_t flipAt = size_t(-1)) const;

 private:
  std::string root_;
};

}  // namespace zendrik::test
