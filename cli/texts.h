#pragma once
// The English texts zendrik-cli shows while searching and in its results. They are the
// program's own texts (language constants and the progress window's captions), kept in one
// table so that they can be fetched from the language layer once it exists.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zendrik::cli {

enum class TextId {
    Preperation,     // state text of the index phase
    Comparison,      // state text of the compare phase
    Finished,        // state text once a search has ended
    GroupHeader,     // the group row: count, size of each, size of the group
    Files,           // the word after a file count
    AllFiles,        // caption of the count and size of every indexed file
    DuplicateFiles,  // caption of the count of files in duplicate groups
    DiskspaceUsed,   // caption of the bytes those files take
};

struct TextEntry {
    TextId id;
    std::string_view name;  // the language constant or caption it stands for
    std::string_view english;
};

std::string_view Text(TextId id);

// The text with each "%s" replaced by the next argument, in order; "%%" gives "%".
std::string TextFmt(TextId id, std::initializer_list<std::string_view> args);
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace zendrik::cli
