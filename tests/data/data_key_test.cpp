// The data key: length, alphabet, and that every allowed character can occur.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "data/data_key.h"

namespace grubnik::data {
namespace {

TEST(DataKey, AllowedCharacters) {
    const std::set<int> excluded = {0x22, 0x26, 0x27, 0x2F, 0x3A, 0x3D, 0x3F, 0x5C, 0x60, 0xB4};
    int allowed = 0;
    for (int c = 0; c < 256; ++c) {
        const bool expected = c >= 0x20 && !excluded.contains(c);
        EXPECT_EQ(IsDataKeyChar(static_cast<unsigned char>(c)), expected) << c;
        allowed += expected ? 1 : 0;
    }
    EXPECT_EQ(allowed, 214);
}

TEST(DataKey, KeysAreFreshAndUseTheWholeAlphabet) {
    const std::string first = GenerateDataKey();
    EXPECT_NE(GenerateDataKey(), first);
    // 2000 keys give about 600 draws of each allowed character, so a character that never
    // comes up shows a biased or cut-off draw rather than bad luck.
    std::array<int, 256> seen{};
    for (int i = 0; i < 2000; ++i) {
        const std::string key = GenerateDataKey();
        ASSERT_EQ(key.size(), DataKeyLength);
        for (const char c : key) {
            const auto byte = static_cast<unsigned char>(c);
            ASSERT_TRUE(IsDataKeyChar(byte)) << int{byte};
            ++seen[byte];
        }
    }
    for (int c = 0; c < 256; ++c) {
        if (IsDataKeyChar(static_cast<unsigned char>(c))) {
            EXPECT_GT(seen[c], 300) << c;
        }
    }
}

}  // namespace
}  // namespace grubnik::data
