#pragma once
// What a worker has published for the small progress panel since the last look, taken in
// one hold of the report's lock: the show and hide requests are cleared as they are taken.

#include "engine/project_state.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace zendrik::results {

// What the results window's long commands and workers publish for its small progress panel.
// The window owns it and lends it to them; it mirrors it on its timer. Hold `lock` for a few
// assignments only, and take no other lock while holding it.
struct SmallProgressReport {
    mutable std::mutex lock;
    bool show = false;  // show the panel anew, with `maximum`
    bool hide = false;
    int32_t maximum = 0;
    int32_t position = 0;
    std::string text;
};

struct SmallProgressStep {
    std::optional<int32_t> showWithMaximum;  // show the panel anew with this maximum first
    int32_t position = 0;
    std::string text;
    bool hide = false;  // hide the panel last
};

// The statuses whose progress the panel mirrors: selecting, deleting, copying or moving.
bool MirrorsSmallProgress(ProjectStatus status);

SmallProgressStep TakeSmallProgress(SmallProgressReport& report);

// Publishes the panel's position and text for the next look. A long run on the main thread
// reports this way too, since the look would put back what was published over anything set on
// the panel directly.
void PublishSmallProgress(SmallProgressReport& report, int32_t position, std::string text);

}  // namespace zendrik::results
