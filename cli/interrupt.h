#pragma once
// Ctrl-C as a stop request for the running search.

#include "engine/project_state.h"

namespace zendrik::cli {

// From now on SIGINT sets CancelProcess of `state`, and Interrupted() turns true. A second
// SIGINT ends the program at once, as it would have without this.
void StopOnInterrupt(OperationState& state);
bool Interrupted();

}  // namespace zendrik::cli
