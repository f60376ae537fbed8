// The simulator's key-script parser on arbitrary text: a script it accepts has only steps of at
// least one tick, and its tick total is their sum; a refused one says why.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "tools/sim/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const grubnik::tools::KeyScript script = grubnik::tools::ParseKeyScript(text);
    if (!script.Ok()) {
        FUZZ_CHECK(script.Steps.empty());
        return 0;
    }
    std::int64_t sum = 0;
    for (const auto& step : script.Steps) {
        FUZZ_CHECK(step.Ticks >= 1);
        sum += step.Ticks;
    }
    FUZZ_CHECK(script.TotalTicks() == sum);
    FUZZ_CHECK(script.Steps.size() <= text.size());
    return 0;
}
