#pragma once
// The monotonic clock in milliseconds, as the search's timing counts it.

#include <chrono>
#include <cstdint>

namespace zendrik::search {

inline int64_t TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zendrik::search
