#pragma once
// What a worker has published for the small progress panel since the last look, taken in
// one hold of SearchLock: the show and hide requests are cleared as they are taken.

#include "project_state.h"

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
bool MirrorsSmallProgress(TProjectStatus status);

SmallProgressStep TakeSmallProgress(TOperationState& state);

}  // namespace zendrik::results
