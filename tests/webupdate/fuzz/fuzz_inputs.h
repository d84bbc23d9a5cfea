#pragma once
// What the fuzz programs do with one input, kept apart from libFuzzer so that
// the seed test runs the same code over every seed. Both abort on a broken
// promise (a file outside the destination, an unsafe name taken, a value that
// does not come back from its INI text), which the fuzzer reports as a crash.

#include <cstddef>
#include <cstdint>

namespace zendrik::fuzz {

// The input as an update package, extracted into a fresh folder of this
// process's own temporary folder. True when the extraction succeeded.
bool fuzzPackage(const uint8_t* data, size_t size);

// The input as a gzip-encoded body, as an INI text and value, and as an entry
// name in UTF-16LE.
void fuzzTextInputs(const uint8_t* data, size_t size);

}  // namespace zendrik::fuzz
