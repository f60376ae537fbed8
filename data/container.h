// The protected container: zlib (level 9) then RC4 under the MD5 of a password. Every data file,
// every level file and the server's packed replies use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "data/value_stream.h"

namespace grubnik::data {

// Largest payload an unpack will inflate; anything bigger is treated as damaged.
inline constexpr std::size_t MaxPayloadBytes = 64u << 20;
// Largest file a load reads: above zlib's worst-case size for the largest payload, so no valid
// container is refused and nothing larger is ever read into memory.
inline constexpr std::size_t MaxContainerBytes = MaxPayloadBytes + MaxPayloadBytes / 256 + 4096;

// RC4 keyed with the MD5 digest of the password's single-byte text. One instance per container,
// so every container starts a fresh key stream.
class TCryptClass {
public:
    explicit TCryptClass(std::string_view password);
    ~TCryptClass();
    TCryptClass(TCryptClass&&) noexcept;
    TCryptClass& operator=(TCryptClass&&) noexcept;

    void Encrypt(std::span<std::uint8_t> bytes);
    void Decrypt(std::span<std::uint8_t> bytes) { Encrypt(bytes); }

private:
    struct KeyStream;  // the cipher library's state stays out of this header
    std::unique_ptr<KeyStream> keyStream_;
};

// An empty password leaves out the RC4 layer.
Bytes PackContainer(std::span<const std::uint8_t> payload, std::string_view password);
[[nodiscard]] bool UnpackContainer(std::span<const std::uint8_t> container,
                                   std::string_view password, Bytes& payload);

// Writes the file whole and atomically (temporary file, flush, rename). A payload above
// MaxPayloadBytes is refused, since no load would accept the file.
[[nodiscard]] bool SaveContainer(std::span<const std::uint8_t> payload,
                                 const std::filesystem::path& file, std::string_view password);
[[nodiscard]] bool LoadContainer(const std::filesystem::path& file, Bytes& payload,
                                 std::string_view password);

// Replaces `file` with `bytes` so that a crash leaves either the old or the new file in place.
// A symbolic link is written through to its target; a replaced file keeps its permission bits.
// Temporaries of `file` left by a killed writer are removed on the next write.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file,
                                       std::span<const std::uint8_t> bytes);

}  // namespace grubnik::data
