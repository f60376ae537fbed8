// The check of the game program file: the check data is a protected container (update password)
// holding the program's version record and an Ed25519 signature over that record and the file's
// bytes. The release tool makes it with the private key; the launcher verifies it with the public
// key of the build, so a program file replaced or altered on its way fails.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "data/value_stream.h"
#include "launcher/version_record.h"

namespace grubnik::launcher {

using PublicKey = std::array<std::uint8_t, 32>;
// libsodium's form of an Ed25519 private key: the seed followed by the public key.
using SecretKey = std::array<std::uint8_t, 64>;

struct KeyPair {
    PublicKey Public;
    SecretKey Secret;
};

// A key pair from a 32-byte seed; nothing when libsodium cannot start.
[[nodiscard]] std::optional<KeyPair> KeyPairFromSeed(std::span<const std::uint8_t, 32> seed);

// The check data of a program file, ready to publish; nothing when signing fails.
[[nodiscard]] std::optional<data::Bytes> MakeCheckData(std::span<const std::uint8_t> program,
                                                       const SecretKey& key);

// True only when both files can be read, the check data is whole, its version record is the
// program's and the signature over both is the key's.
[[nodiscard]] bool CheckProgramFile(const std::filesystem::path& program,
                                    const std::filesystem::path& checkData, const PublicKey& key);

}  // namespace grubnik::launcher
