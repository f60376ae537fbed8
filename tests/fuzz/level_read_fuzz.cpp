// ReadLevel on arbitrary payloads (the value stream inside a level file's container). Whatever
// it accepts must survive grubnik-levelc's dump and compile unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(grubnik::fuzz::CheckDumpCompile(std::span<const std::uint8_t>(data, size)));
    return 0;
}
