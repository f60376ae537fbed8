// Password drawing and keyed hashing on libsodium.
#include "gameserver/passwords.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace grubnik::gameserver {
namespace {

// 62 characters, about 5.95 bits each, so 16 of them give the 95 bits. Matches does not depend on
// the alphabet, so changing it leaves stored hashes valid.
constexpr std::string_view PasswordAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t HashBytes = crypto_generichash_BYTES;
// A SecretBytes outside libsodium's key range stops the build here instead of failing at run time.
static_assert(SecretBytes >= crypto_generichash_KEYBYTES_MIN &&
              SecretBytes <= crypto_generichash_KEYBYTES_MAX);

// The same password and key give the same bytes, which Matches relies on. A changed key or
// HashBytes makes every stored hash unmatchable.
std::array<std::uint8_t, HashBytes> RawHash(std::string_view password,
                                            const std::array<std::uint8_t, SecretBytes>& key) {
    std::array<std::uint8_t, HashBytes> out{};
    crypto_generichash(out.data(), out.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       key.data(), key.size());
    return out;
}

// Writes a new secret with O_EXCL, so two servers starting together cannot both win.
bool WriteNewSecret(const std::filesystem::path& file,
                    const std::array<std::uint8_t, SecretBytes>& secret) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure too.
    const bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    // Flushed to disk before use: hashes made with a secret that is then lost could not be matched
    // again.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced;
}

}  // namespace

bool InitCrypto() {
    // sodium_init gives 0 the first time, 1 when already started and -1 on failure, so repeated
    // calls succeed.
    return sodium_init() >= 0;
}

std::string PasswordHasher::NewPassword() {
    std::string password;
    password.reserve(PasswordLength);
    for (std::size_t i = 0; i < PasswordLength; ++i) {
        // randombytes_uniform draws without bias. A random byte modulo 62 would favour the first 8
        // characters, as 256 is 4 * 62 + 8.
        password += PasswordAlphabet[randombytes_uniform(PasswordAlphabet.size())];
    }
    return password;
}

std::string PasswordHasher::Hash(std::string_view password) const {
    const auto raw = RawHash(password, secret_);
    // sodium_bin2hex also writes a closing NUL, so 32 bytes need 65 characters; pop_back then
    // leaves 64.
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

bool PasswordHasher::Matches(std::string_view password, std::string_view storedHash) const {
    const std::string computed = Hash(password);
    // sodium_memcmp takes one length for both sides, so the sizes must agree first.
    return computed.size() == storedHash.size() &&
           sodium_memcmp(computed.data(), storedHash.data(), computed.size()) == 0;
}

std::optional<std::array<std::uint8_t, SecretBytes>> LoadOrCreateSecret(
    const std::filesystem::path& file, std::string& error) {
    std::array<std::uint8_t, SecretBytes> secret{};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        randombytes_buf(secret.data(), secret.size());
        if (WriteNewSecret(file, secret)) return secret;
        // If the file exists now, another process created it after the check above, and its secret
        // is read below instead of ours.
        if (!std::filesystem::exists(file, ec)) {
            error = "cannot create the secret file " + file.string();
            return std::nullopt;
        }
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The iterators bypass the stream's state flags, so this catches a file that could not be
    // opened.
    if (!in.good() && !in.eof()) {
        error = "cannot read the secret file " + file.string();
        return std::nullopt;
    }
    // The file holds raw bytes, not text: a line break added by an editor makes 33 and is refused.
    if (bytes.size() != SecretBytes) {
        error = "the secret file " + file.string() + " does not hold " +
                std::to_string(SecretBytes) + " bytes";
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), secret.begin());
    return secret;
}

}  // namespace grubnik::gameserver
