#pragma once
// Running a piece of a test in a forked copy of the test process, so that what it changes for
// itself (descriptor limits, mounts, its user) never reaches the test process.

#include <unistd.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace zendrik::test {

// Runs `work` in a child process and returns the text it returned; nothing when the child
// failed (threw, crashed or was killed). `beforeWork`, where given, runs in this process once the
// child exists and before it starts its work: threads that watch the child are started there,
// since a thread running as the process forks may leave the child holding a lock that no thread
// of the child will ever let go.
std::optional<std::string> RunInChild(const std::function<std::string()>& work,
                                      const std::function<void()>& beforeWork = {});

// Makes the calling process a user without any rights of its own (nobody); false when the
// system refuses.
bool BecomeNobody();

// The descriptors a process holds open now (this one by default), as its /proc listing shows them;
// none for a process that is gone.
size_t OpenDescriptors(pid_t process = getpid());

}  // namespace zendrik::test
