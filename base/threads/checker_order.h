#pragma once
// An order between threads that the thread checker of a -fsanitize=thread build cannot see for
// itself, kept by a library or the kernel through means it does not watch, told to it: what a
// thread did before HandOver(token) comes before what any thread does after TakeOver(token).
// In any other build these are nothing.

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace zendrik::thread_checker {

inline void HandOver([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void TakeOver([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(token));
#endif
}

}  // namespace zendrik::thread_checker
