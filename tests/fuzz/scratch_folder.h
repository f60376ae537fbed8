// A private folder below the temporary directory for the harnesses whose readers take files,
// removed again when the fuzzer exits.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/fuzz/fuzz_check.h"

namespace grubnik::fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("grubnik-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        FUZZ_CHECK(std::filesystem::create_directories(path_, error));
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace grubnik::fuzz
