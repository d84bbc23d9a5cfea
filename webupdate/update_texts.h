#pragma once
// Every text of the update pieces that a user can see, in one table, so that the
// lookup can move to the language constants without touching the callers.

#include <string>

namespace zendrik::update {

enum class UpdateText {
    InvalidPackage,      // error box: bad signature, unreadable or truncated package
    UnsupportedVersion,  // warning box: a package format we do not know
    ArchiveCorrupted,    // warning box: an entry's CRC does not match
    NotEnoughSpace,      // error box: the package does not fit on the disk
    NoContentFile,       // request error: cdFile without a file name
    RequestAborted,      // request error: the owner aborted the transfer
    RangeError,          // request error: a size or position beyond 32 bits
    AnswerTooLarge,      // request error: a body beyond what its owner accepts
    RequestTimedOut,     // request error: the request ran past its deadline
    ReplaceFailed,       // request error: the downloaded file could not be put in place
    CreateFileFailed,    // request error: the file to receive the body cannot be created
    GzipCorrupt,         // request error: a gzip-encoded body does not decode
    GzipTruncated,       // request error: a gzip-encoded body ends early
    InsecureAddress,     // update error: the update information names an address we do not fetch from
    Count
};

// The constant name the text will be looked up by, and its English default.
const char* updateTextName(UpdateText id);
const std::string& updateText(UpdateText id);

}  // namespace zendrik::update
