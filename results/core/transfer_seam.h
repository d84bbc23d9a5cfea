#pragma once
// For tests only: the moments inside a transfer at which a test changes the disk, to show what
// a transfer does when someone else acts at the worst time. Empty outside tests.

#include <functional>
#include <string>

namespace zendrik::results {

enum class TransferMoment {
    NameChosen,  // a free name was chosen in the destination folder, nothing made there yet
    CopyDone,    // the copy is complete and on the disk; the source not yet compared again
};

extern std::function<void(TransferMoment, const std::string& name)> TransferSeamForTests;

}  // namespace zendrik::results
