#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store::testing {

// "<prefix><n>", built by appending (GCC 12 warns falsely on "literal" + std::string).
inline std::string NumberedKey(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// A fresh, empty folder per test under the test binary's folder.
inline std::filesystem::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const auto dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "store_tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t BigEndian32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Commits recorded in a SQLite WAL file: frames of the current salt whose header holds the
// database size after commit (non-zero only on a transaction's last frame).
inline int CountWalCommits(const std::filesystem::path& walFile) {
    const std::vector<char> wal = ReadBytes(walFile);
    constexpr std::size_t kWalHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    if (wal.size() < kWalHeader) return 0;
    const std::uint32_t pageSize = BigEndian32(wal, 8);
    const std::uint32_t salt1 = BigEndian32(wal, 16);
    const std::uint32_t salt2 = BigEndian32(wal, 20);
    int commits = 0;
    for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize <= wal.size(); at += kFrameHeader + pageSize) {
        if (BigEndian32(wal, at + 8) != salt1 || BigEndian32(wal, at + 12) != salt2) break;
        if (BigEndian32(wal, at + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace engine::store::testing
