#pragma once
// The files the acts' tests work on: the record a search would make of a file, and the ways a
// file or its folder changes behind the record's back.

#include <filesystem>
#include <string_view>

#include "engine/file_data.h"

namespace zendrik::test {

// The record a search would make of the file as it is now.
FileData RecordOf(const std::filesystem::path& file);

// Writes the file again with contents of the same size and puts its times back, as a program
// that wants to go unnoticed would; only the status change time moves.
void RewriteKeepingTimes(const std::filesystem::path& file, std::string_view contents);

// Renames `folder` aside (the name it gets is returned) and puts a link to `elsewhere` in its
// place.
std::filesystem::path SwapFolderForLink(const std::filesystem::path& folder, const std::filesystem::path& elsewhere);

}  // namespace zendrik::test
