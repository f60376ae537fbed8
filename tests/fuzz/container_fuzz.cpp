// UnpackContainer on arbitrary bytes, with and without the content password. A container it
// accepts must hold a payload that packs and unpacks back to itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "config/build_settings.h"
#include "data/container.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Repacking is level-9 deflate: keep it to payloads small enough for many runs a second.
constexpr std::size_t RepackLimit = 1u << 20;

void Check(std::span<const std::uint8_t> bytes, std::string_view password) {
    grubnik::data::Bytes payload;
    if (!grubnik::data::UnpackContainer(bytes, password, payload)) {
        FUZZ_CHECK(payload.empty());
        return;
    }
    FUZZ_CHECK(payload.size() <= grubnik::data::MaxPayloadBytes);
    if (payload.size() > RepackLimit) return;
    grubnik::data::Bytes again;
    const auto packed = grubnik::data::PackContainer(payload, password);
    FUZZ_CHECK(grubnik::data::UnpackContainer(packed, password, again) && again == payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes, grubnik::config::ContentPassword);
    Check(bytes, "");
    return 0;
}
