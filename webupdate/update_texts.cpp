#include "webupdate/update_texts.h"

#include <array>

namespace zendrik::update {
namespace {

struct TextRow {
    const char* name;
    std::string text;
};

// In the order of UpdateText.
const std::array<TextRow, static_cast<size_t>(UpdateText::Count)>& table()
{
    static const std::array<TextRow, static_cast<size_t>(UpdateText::Count)> rows{{
        {"CONST_UpdateFileInvalid", "Error 176: Update File is Invalid or Corrupted"},
        {"CONST_ArchiveVersionNotSupported",
         "Error 183: This Archive Version is not supported. Please download newer version from the homepage."},
        {"CONST_ArchiveCorrupted", "Archive corrupted"},
        {"CONST_UpdateNoDiskSpace", "There is not enough free disk space to install the update."},
        {"CONST_NoContentFile", "ContentDestination is set to cdFile, but no valid ContentFile was entered"},
        {"CONST_RequestAborted", "Request aborted"},
        {"CONST_RangeError", "Range check error"},
        {"CONST_AnswerTooLarge", "The server's answer is larger than expected"},
        {"CONST_RequestTimedOut", "The server did not answer in time"},
        {"CONST_ReplaceFailed", "Cannot put the downloaded file in place"},
        {"CONST_CreateFileFailed", "Cannot create file"},
        {"CONST_GzipCorrupt", "gzip: Compressed data is corrupted"},
        {"CONST_GzipTruncated", "gzip: Compressed data ends early"},
        {"CONST_UpdateInsecureAddress", "Refused to download the update from an insecure address:"},
    }};
    return rows;
}

}  // namespace

const char* updateTextName(UpdateText id)
{
    // at() throws std::out_of_range for Count, which is one past the last row.
    return table().at(static_cast<size_t>(id)).name;
}
const std::string& updateText(UpdateText id)
{
    return table().at(static_cast<size_t>(id)).text;
}

}  // namespace zendrik::update
