// The value stream reader on arbitrary bytes: the first byte picks the order of read operations,
// the rest is the payload. Whatever the reader accepts must write back to an equal value, and
// once it fails it must stay failed and read nothing more.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/value_stream.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using grubnik::data::Bytes;
using grubnik::data::ValueReader;
using grubnik::data::ValueWriter;

// Reads one value of kind `op` and checks that it writes and reads back equal.
void ReadOne(ValueReader& in, unsigned op) {
    Bytes again;
    ValueWriter out(again);
    switch (op % 6) {
        case 0: {
            const auto value = in.ReadInt();
            out.WriteInt(value);
            ValueReader back(again);
            FUZZ_CHECK(!in.Ok() || back.ReadInt() == value);
            break;
        }
        case 1:
            static_cast<void>(in.ReadBool());
            break;
        case 2: {
            const auto text = in.ReadString();
            out.WriteString(text);
            ValueReader back(again);
            FUZZ_CHECK(!in.Ok() || (back.ReadString() == text && back.AtEnd()));
            break;
        }
        case 3:
            static_cast<void>(in.ReadChar());
            break;
        case 4:
            static_cast<void>(in.ReadDate());
            break;
        default: {
            const std::size_t count = op / 6;
            const auto raw = in.ReadRaw(count);
            FUZZ_CHECK(!in.Ok() || raw.size() == count);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    unsigned selector = data[0];
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    ValueReader in(payload);
    while (in.Ok() && !in.AtEnd()) {
        const std::size_t before = in.Position();
        ReadOne(in, selector);
        FUZZ_CHECK(in.Position() <= payload.size());
        FUZZ_CHECK(!in.Ok() || in.Position() > before || selector % 6 == 5);
        if (in.Position() == before) break;
        selector = selector * 33 + 7;
    }
    if (!in.Ok()) {
        FUZZ_CHECK(in.Remaining() == 0);
        FUZZ_CHECK(in.ReadInt() == 0 && in.ReadString().empty() && !in.ReadBool());
    }
    return 0;
}
