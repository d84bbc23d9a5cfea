#pragma once
// Where a copied or moved file lands: a name no entry has yet, and the folder that keeps the
// source's folder structure below the target. Paths are bytes.

#include <string>

namespace zendrik::results {

// The path itself when no entry has that name; else the first free one of "a (1).txt",
// "a (2).txt", ... A name without an extension (or one that only starts with a dot) gets the
// counter after its whole name.
std::string FileInVault(const std::string& path);

// The same rule for a name in a folder held open: the first free name, looked up in `folder`.
std::string FileInVault(int folder, const std::string& name);

// The target folder followed by the pieces of the source folder, each without ":" and each
// ending in '/': "/backup/" and "/home/ann/photos/" give "/backup/home/ann/photos/". Empty
// pieces and the "." and ".." ones are left out, so the result never leaves the target.
std::string KeepPathFolder(const std::string& target, const std::string& sourceFolder);

}  // namespace zendrik::results
