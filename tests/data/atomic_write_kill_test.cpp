// Crash safety of WriteFileAtomically: a writer process is killed with SIGKILL at random moments
// while it saves, and the file must always be the complete old or the complete new content. The
// temporaries the killed writers leave must be gone after the next write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "data/container.h"
#include "test_support.h"

namespace grubnik::data {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;
using Clock = std::chrono::steady_clock;

constexpr int Trials = 150;
constexpr std::size_t ContentBytes = 512u << 10;

// Distinct per generation, so that a mix of two generations cannot pass for either.
Bytes Generation(int number) {
    Bytes bytes(ContentBytes + static_cast<std::size_t>(number) * 61);
    std::mt19937 generator(static_cast<unsigned>(number));
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Forks a writer of `content`; with `killAfter` it is killed that long after the fork.
void RunWriter(const std::filesystem::path& file, const Bytes& content,
               std::optional<std::chrono::microseconds> killAfter) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(WriteFileAtomically(file, content) ? 0 : 1);
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (!killAfter) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

int TemporaryCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename().string().starts_with(".Users.dat.tmp") ? 1 : 0;
    }
    return count;
}

TEST(WriteFileAtomically, SurvivesWritersKilledAtRandomMoments) {
    TempFolder folder;
    const auto file = folder.Path() / "Users.dat";
    WriteFileBytes(file, Generation(0));
    // The kill moments spread over the whole life of a writer, fork to exit.
    const auto start = Clock::now();
    RunWriter(file, Generation(0), std::nullopt);
    const auto writerLife =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int64_t> moment(0, writerLife.count());

    Bytes old = Generation(0);
    int sawOld = 0, sawNew = 0, leftTemps = 0;
    for (int trial = 1; trial <= Trials; ++trial) {
        Bytes fresh = Generation(trial);
        RunWriter(file, fresh, std::chrono::microseconds(moment(random)));
        const Bytes now = ReadFileBytes(file);
        const bool isOld = now == old;
        const bool isNew = !isOld && now == fresh;
        ASSERT_TRUE(isOld || isNew) << "trial " << trial << ": a mixed or cut file";
        if (isNew) old = std::move(fresh);
        (isNew ? sawNew : sawOld) += 1;
        leftTemps += TemporaryCount(folder.Path()) > 0 ? 1 : 0;
    }
    std::cout << Trials << " kills: " << sawOld << " kept the old file, " << sawNew << " the new, "
              << leftTemps << " left a temporary behind\n";
    // Both outcomes must occur, or the kills did not land during the writes.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);

    RunWriter(file, Generation(Trials + 1), std::nullopt);
    EXPECT_EQ(ReadFileBytes(file), Generation(Trials + 1));
    EXPECT_EQ(TemporaryCount(folder.Path()), 0);
}

}  // namespace
}  // namespace grubnik::data
