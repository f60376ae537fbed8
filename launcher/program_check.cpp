/*
 * Makes and verifies the signed data that ties a program file to its version record. MakeCheckData
 * and CheckProgramFile both build the signed bytes with SignedMessage, so signer and checker agree
 * on them. The container carries the header, version and signature but not the program, which the
 * checker reads from disk. Each public function starts libsodium first and reports failure as an
 * empty result or false.
 */
#include "launcher/program_check.h"

#include <sodium.h>

#include <fstream>
#include <iterator>

#include "config/build_settings.h"
#include "data/container.h"

namespace grubnik::launcher {
namespace {

// Names the purpose of the signature, so that it cannot be passed off for anything else.
constexpr std::string_view CheckHeader = "GRUBNIK3-PROGRAM-CHECK";

// sodium_init gives 0 the first time, 1 when already initialised and -1 on failure, so it may be
// called before each use.
bool SodiumReady() {
    return sodium_init() >= 0;
}

// The order of header, version and program is part of the signed format; changing it makes check
// data already published fail.
data::Bytes SignedMessage(const VersionRecord& version, std::span<const std::uint8_t> program) {
    data::Bytes message(CheckHeader.begin(), CheckHeader.end());
    const auto encoded = EncodeVersion(version);
    message.insert(message.end(), encoded.begin(), encoded.end());
    message.insert(message.end(), program.begin(), program.end());
    return message;
}

std::optional<data::Bytes> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    data::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

struct CheckData {
    VersionRecord Version;
    std::array<std::uint8_t, crypto_sign_BYTES> Signature{};
};

std::optional<CheckData> ReadCheckData(const std::filesystem::path& file) {
    data::Bytes payload;
    if (!data::LoadContainer(file, payload, config::UpdatePassword)) return std::nullopt;
    data::ValueReader in(payload);
    CheckData check;
    const bool headerOk = in.ReadString() == CheckHeader;
    // A braced list is evaluated from left to right, so the four reads follow the order in which
    // MakeCheckData wrote them. Arguments in a function call would not promise that.
    check.Version = {in.ReadInt(), in.ReadInt(), in.ReadInt(), in.ReadInt()};
    const bool sizeOk = in.ReadInt() == static_cast<std::int32_t>(crypto_sign_BYTES);
    // The count from the file is only compared: 64 bytes are asked for or none, and a wrong count
    // is refused below.
    const data::Bytes signature = in.ReadRaw(sizeOk ? crypto_sign_BYTES : 0);
    if (!headerOk || !sizeOk || !in.Ok() || !in.AtEnd()) return std::nullopt;
    std::copy(signature.begin(), signature.end(), check.Signature.begin());
    return check;
}

}  // namespace

std::optional<KeyPair> KeyPairFromSeed(std::span<const std::uint8_t, 32> seed) {
    if (!SodiumReady()) return std::nullopt;
    KeyPair pair{};
    crypto_sign_seed_keypair(pair.Public.data(), pair.Secret.data(), seed.data());
    return pair;
}

std::optional<data::Bytes> MakeCheckData(std::span<const std::uint8_t> program,
                                         const SecretKey& key) {
    if (!SodiumReady()) return std::nullopt;
    // Taken from the program itself, so the stored record matches the one CheckProgramFile finds
    // in the same bytes.
    const VersionRecord version = FindVersionRecord(program);
    const data::Bytes message = SignedMessage(version, program);
    std::array<std::uint8_t, crypto_sign_BYTES> signature{};
    if (crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(),
                             key.data()) != 0)
        return std::nullopt;
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(CheckHeader);
    for (const std::int32_t n : {version.Major, version.Minor, version.Release, version.Build})
        out.WriteInt(n);
    out.WriteInt(static_cast<std::int32_t>(signature.size()));
    out.WriteRaw(signature);
    return data::PackContainer(payload, config::UpdatePassword);
}

bool CheckProgramFile(const std::filesystem::path& program, const std::filesystem::path& checkData,
                      const PublicKey& key) {
    if (!SodiumReady()) return false;
    const auto bytes = ReadWholeFile(program);
    const auto check = ReadCheckData(checkData);
    // The first two tests must come before the comparison, which dereferences both results.
    if (!bytes || !check || FindVersionRecord(*bytes) != check->Version) return false;
    const data::Bytes message = SignedMessage(check->Version, *bytes);
    return crypto_sign_verify_detached(check->Signature.data(), message.data(), message.size(),
                                       key.data()) == 0;
}

}  // namespace grubnik::launcher
