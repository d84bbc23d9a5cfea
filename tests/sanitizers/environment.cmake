# Read by ctest in a sanitizer build before it runs a test: the sanitizers' options for every test
# and every program a test starts. Options already in the environment come after these and win.
set(here ${CMAKE_CURRENT_LIST_DIR})

set(ENV{LSAN_OPTIONS} "suppressions=${here}/lsan.supp:$ENV{LSAN_OPTIONS}")
# Where an undefined behaviour stops a program, the calls that led to it.
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:$ENV{UBSAN_OPTIONS}")

# Qt and the other system libraries are not built for the thread checker: it sees neither their
# memory accesses nor the futexes their mutexes, semaphores and event queues are made of, only the
# allocations and copies they make through the C library. Such calls are left unchecked, as their
# own accesses are; every access of our code, and every pthread lock, stays checked.
set(tsan_options "ignore_noninstrumented_modules=1")
# QProcess starts a program with a clone that shares the parent's memory until exec. The checker
# takes that clone for a fork, and the child's bookkeeping lands in the parent's: by default the
# parent then dies at its next new thread. It goes on instead, though the thread that started the
# program is no longer checked from then on.
string(APPEND tsan_options ":die_after_fork=0")
set(ENV{TSAN_OPTIONS} "${tsan_options}:$ENV{TSAN_OPTIONS}")
