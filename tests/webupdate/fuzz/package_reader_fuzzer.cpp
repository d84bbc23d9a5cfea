// libFuzzer program: the input is an update package to extract.
#include "tests/webupdate/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zendrik::fuzz::fuzzPackage(data, size);
    return 0;
}
