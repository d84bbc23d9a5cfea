#include "temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zendrik::test {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "zendrik-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern + "/";
}

TempTree::~TempTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TempTree::Folder(std::string_view relative) const {
  const std::string path = Path(relative);
  fs::create_directories(path);
  return path.back() == '/' ? path : path + "/";
}

std::string TempTree::Write(std::string_view relative, std::string_view contents) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), std::streamsize(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

std::string TempTree::WritePattern(std::string_view relative, size_t size, unsigned seed, size_t flipAt) const {
  std::string bytes(size, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = char(x);
  }
  if (flipAt < size) bytes[flipAt] = char(bytes[flipAt] ^ 0x5A);
  return Write(relative, bytes);
}

}  // namespace zendrik::test
