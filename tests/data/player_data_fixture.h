// A fresh data folder with the default group catalogue, shared by the tests of the players file,
// the catalogue and the local high scores.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "data/container.h"
#include "data/folders.h"
#include "data/groups.h"
#include "test_support.h"

namespace grubnik::data::testing {

inline constexpr const char* TestDataKey =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#";

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() : folders_(temp_.Path() / "Tessaly" / ""), groups_(folders_, TestDataKey) {
        EXPECT_TRUE(folders_.CreateGameFolders());
        groups_.StartUp();
    }

    // The payload of a data file, or an empty one when it does not unpack.
    static Bytes Payload(const std::filesystem::path& file) {
        Bytes payload;
        EXPECT_TRUE(LoadContainer(file, payload, TestDataKey)) << file;
        return payload;
    }
    static void WritePayload(const std::filesystem::path& file, const Bytes& payload) {
        WriteFileBytes(file, PackContainer(payload, TestDataKey));
    }
    static unsigned Mode(const std::filesystem::path& file) {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
        return info.st_mode & 0777;
    }

    TempFolder temp_;
    Folders folders_;
    TGrpInfos groups_;
};

}  // namespace grubnik::data::testing
