#pragma once
// What a worker has published for the small progress panel since the last look, taken in
// one hold of SearchLock: the show and hide requests are cleared as they are taken.

#include "engine/project_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zendrik::results {

struct SmallProgressStep {
    std::optional<int32_t> showWithMaximum;  // show the panel anew with this maximum first
    int32_t position = 0;
    std::string text;
    bool hide = false;  // hide the panel last
};

// The statuses whose progress the panel mirrors: selecting, deleting, copying or moving.
bool MirrorsSmallProgress(ProjectStatus status);

SmallProgressStep TakeSmallProgress(OperationState& state);

// Publishes the panel's position and text for the next look. A long run on the main thread
// reports this way too, since the look would put back what was published over anything set on
// the panel directly.
void PublishSmallProgress(OperationState& state, int32_t position, std::string text);

}  // namespace zendrik::results
