// libFuzzer program: the input is a gzip body, an INI text and an entry name.
#include "tests/webupdate/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zendrik::fuzz::fuzzTextInputs(data, size);
    return 0;
}
