#pragma once

#include <string>

namespace zendrik::launcher {

// Starts program without a shell and without arguments, in a session of its own, with its standard streams
// on /dev/null and no other descriptors, so that it outlives the caller and holds none of its terminal or pipes.
// Does not wait for it. False when the program could not be started.
bool startDetached(const std::string& program);

}  // namespace zendrik::launcher
