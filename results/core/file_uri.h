#pragma once
// A path as a file URI: every byte other than letters, digits, "-._~" and "/" percent-encoded,
// so quotes, ";" and bytes that are not UTF-8 travel as exactly that file.

#include <string>
#include <string_view>

namespace zendrik::results {

std::string FileUri(std::string_view path);

// The folder part of a path, ending in "/" ("/" for a file at the root, empty without a "/").
std::string FolderOf(std::string_view path);
// The name part of a path: what follows its last "/".
std::string NameOf(std::string_view path);

}  // namespace zendrik::results
