// Account passwords: the server draws them and keeps only a keyed hash, with the key (the server
// secret) in a file outside the database, so a copy of the database alone reveals nothing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace grubnik::gameserver {

inline constexpr std::size_t PasswordLength = 16;
inline constexpr std::size_t SecretBytes = 32;

class PasswordHasher {
public:
    explicit PasswordHasher(const std::array<std::uint8_t, SecretBytes>& secret)
        : secret_(secret) {}

    // 16 letters and digits from the system's secure source: about 95 bits.
    [[nodiscard]] static std::string NewPassword();
    // Hex of the keyed hash.
    [[nodiscard]] std::string Hash(std::string_view password) const;
    // Compares in constant time.
    [[nodiscard]] bool Matches(std::string_view password, std::string_view storedHash) const;

private:
    std::array<std::uint8_t, SecretBytes> secret_;
};

// Prepares libsodium; false when it cannot start.
[[nodiscard]] bool InitCrypto();

// Reads the secret from `file`; when the file does not exist, draws a new secret and writes it
// there readable by the owner only. Nothing when the file is unreadable or of the wrong size.
[[nodiscard]] std::optional<std::array<std::uint8_t, SecretBytes>> LoadOrCreateSecret(
    const std::filesystem::path& file, std::string& error);

}  // namespace grubnik::gameserver
