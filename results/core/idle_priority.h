#pragma once
// The program gives way to everything else on the machine: the results window lowers the
// whole process to the lowest processor priority and the idle I/O class when it is made.

namespace zendrik::results {

// Nice 19 and the idle I/O class for every thread of the process, and through inheritance for
// every thread started afterwards. False when the system refused a part of it.
bool LowerProcessPriority();

}  // namespace zendrik::results
