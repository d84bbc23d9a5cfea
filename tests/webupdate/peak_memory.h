#pragma once
// How far this process's resident memory rose at its peak while a test ran:
// the kernel's peak is reset when the measure starts, and read when asked.

namespace zendrik::test {

class PeakMemory {
public:
    PeakMemory();
    // False when the system does not let the peak be reset; then nothing was measured.
    bool measured() const { return Base_ >= 0; }
    // The peak since the start minus the memory in use at the start.
    long grownMiB() const;

private:
    long Base_ = -1;  // KiB
};

}  // namespace zendrik::test
