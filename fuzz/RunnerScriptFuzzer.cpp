// Fuzzes the runner's script reader: any bytes as a script of timed input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runner/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runner::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    return 0;
}
