// Temporary folders, small files and throw-away keys for the launcher tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "data/value_stream.h"
#include "launcher/program_check.h"

namespace grubnik::launcher::testing {

// Owns one fresh folder for the length of a scope. Copying is deleted because two owners would
// both remove the same folder, the first one while the other still uses it.
class TempDir {
public:
    TempDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "grubnik-launcher-XXXXXX";
        // mkdtemp writes the chosen name over the six X characters in place, so the pattern must
        // be a writable string, and path_ is taken from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing a filesystem error,
        // which would end the program if it left a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates the parent folders first. WriteBytes does not, so its target folder must exist already.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline data::Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return data::Bytes{std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const data::Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A throw-away key pair; different seeds give different keys.
inline KeyPair TestKeys(std::uint8_t seedByte) {
    std::array<std::uint8_t, 32> seed{};
    seed.fill(seedByte);
    return *KeyPairFromSeed(seed);
}

inline std::filesystem::path StandIn() {
    return GRUBNIK_STAND_IN;
}

}  // namespace grubnik::launcher::testing
