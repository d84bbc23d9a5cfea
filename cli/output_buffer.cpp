/*
 * Hands the held bytes to the stream and remembers the first error; after one, later output is
 * dropped, not retried.
 */
#include "cli/output_buffer.h"

#include <cerrno>

namespace zendrik::cli {

bool OutputBuffer::Flush()
{
    if (!to_)
        return true;
    if (error_ == 0 && !held_.empty() && std::fwrite(held_.data(), 1, held_.size(), to_) != held_.size())
        error_ = errno;
    held_.clear();
    if (error_ == 0 && std::fflush(to_) != 0)
        error_ = errno;
    return error_ == 0;
}

}  // namespace zendrik::cli
