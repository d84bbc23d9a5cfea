#pragma once
// Growing an in-memory body up to a limit, and never allocating past it: the
// string's own growth would double a 1.5 GiB buffer to 3 GiB before a size
// check after the append could refuse it.

#include <algorithm>
#include <cstddef>
#include <string>

namespace zendrik::update {

// Appends N bytes unless the body would pass Limit; then the body is left as it
// was and the result is false. The capacity stays within Limit as well.
inline bool appendWithin(std::string& body, const char* data, size_t n, size_t limit)
{
    if (body.size() > limit || n > limit - body.size())
        return false;
    const size_t needed = body.size() + n;
    if (needed > body.capacity()) {
        std::string grown;
        grown.reserve(std::min(limit, std::max(needed, 2 * body.capacity())));  // exact from an empty string
        grown.append(body);
        body.swap(grown);
    }
    body.append(data, n);
    return true;
}

}  // namespace zendrik::update
