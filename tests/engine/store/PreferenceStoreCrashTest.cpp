/*
 * Checks that a process killed in the middle of saving leaves a store with one whole generation of
 * values. A forked child saves rising generation numbers and reports each finished one through a
 * pipe. The parent waits for some reports, kills the child, reopens the file and compares every
 * key. The rounds share one file, so each child goes on from what the last one left.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store {
namespace {

constexpr int kKeysPerSave = 50;

// Runs in the forked child until killed: every Save writes generation `g` to all keys and
// reports `g` on the pipe once Save has returned.
[[noreturn]] void WriteGenerationsForever(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::Open(file);
    // A missing k0 reads as 0, so the first generation is 1. Later rounds continue upward from the
    // stored number.
    for (int generation = store->GetInt("k0", 0) + 1;; ++generation) {
        for (int k = 0; k < kKeysPerSave; ++k) store->SetInt(testing::NumberedKey("k", k), generation);
        store->SetString("text", std::string(200 + generation % 50, 'a') + std::to_string(generation));
        // _exit leaves at once, without running the exit handlers and test framework state
        // inherited from the parent.
        if (!store->Save()) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
}

int ReadReport(int fd) {
    int generation = 0;
    std::size_t got = 0;
    while (got < sizeof generation) {
        // A pipe read may return fewer bytes than asked for, so the loop gathers the rest. End of
        // file or an error gives -1, which no generation can equal.
        const ssize_t n = read(fd, reinterpret_cast<char*>(&generation) + got, sizeof generation - got);
        if (n <= 0) return -1;
        got += static_cast<std::size_t>(n);
    }
    return generation;
}

TEST(PreferenceStoreCrash, AKillDuringSavesLeavesTheLastOrALaterWholeGeneration) {
    const auto file = testing::FreshFolder() / PreferenceStore::kDefaultFileName;
    int lastSeen = 0;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteGenerationsForever(file, fds[1]);
        }
        // With this copy of the write end open, a read would block forever instead of seeing end
        // of file after the child stops.
        close(fds[1]);
        // Let the child finish a varying number of saves, then kill it while it is inside
        // its save loop.
        int reported = 0;
        for (int i = 0; i < 5 + round * 7; ++i) {
            reported = ReadReport(fds[0]);
            ASSERT_GT(reported, 0) << "the writer stopped early";
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so that it no longer writes to the file or holds
        // locks on it when the store is reopened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        close(fds[0]);

        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(store->MovedAsideFile().empty()) << "a killed writer must not leave an unreadable file";
        const int generation = store->GetInt("k0", -1);
        // The child may have finished further saves after the last report read here, so a higher
        // number is fine and a lower one is not.
        EXPECT_GE(generation, reported) << "a finished Save was lost";
        EXPECT_GT(generation, lastSeen);
        for (int k = 0; k < kKeysPerSave; ++k) {
            EXPECT_EQ(store->GetInt(testing::NumberedKey("k", k), -1), generation) << "key k" << k << " round " << round;
        }
        EXPECT_EQ(store->GetString("text"), std::string(200 + generation % 50, 'a') + std::to_string(generation));
        lastSeen = generation;
    }
}

}  // namespace
}  // namespace engine::store
