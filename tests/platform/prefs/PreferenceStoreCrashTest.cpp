#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "PrefsTestFiles.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using engine::PreferenceStore;
using prefs_test::OutsideReader;
using prefs_test::TemporaryDirectory;

constexpr int KEYS_PER_FRAME = 10;
constexpr int ROUNDS = 60;
constexpr int LONGEST_LIFE_MICROSECONDS = 30000;

std::string FrameKey(int index) {
    return "FRAME_KEY_" + std::to_string(index);
}

// The forked game: sets every key to the frame number each frame, hands the frame over, and
// now and then waits for the save worker to commit what it was handed, then tells the parent
// which frame is committed. The frames in between are killed while queued or in the worker's
// commit. It never returns into the test framework.
[[noreturn]] void PlayFramesUntilKilled(const std::filesystem::path& folder, int reportTo) {
    auto store = PreferenceStore::Open(folder, [](const std::string&) { _exit(3); });
    const int first = store->GetInt(FrameKey(0)) + 1;
    for (int frame = first;; ++frame) {
        for (int key = 0; key < KEYS_PER_FRAME; ++key) {
            store->SetInt(FrameKey(key), frame);
        }
        // 0.02 s a frame moves past a 1/60 s slot every time, so every frame commits, and the
        // once-a-second sync falls on every 50th.
        store->EndFrame(frame * 0.02);
        if (frame % 4 != 0) {
            continue;
        }
        store->AwaitCommits();
        // A frame that found the worker's queue held has not been handed over yet.
        if (store->HasPendingWrites()) {
            continue;
        }
        if (write(reportTo, &frame, sizeof frame) != sizeof frame) {
            _exit(4);
        }
    }
}

// Runs one life of the game and kills it after `lifetime`; the last frame it reported.
int PlayAndKill(const std::filesystem::path& folder, std::chrono::microseconds lifetime) {
    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    const pid_t game = fork();
    if (game == 0) {
        close(report[0]);
        PlayFramesUntilKilled(folder, report[1]);
    }
    close(report[1]);
    std::this_thread::sleep_for(lifetime);
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended by itself with status " << status << " (3: a store problem)";

    int lastReported = 0;
    int frame = 0;
    while (read(report[0], &frame, sizeof frame) == sizeof frame) {
        lastReported = frame;
    }
    close(report[0]);
    return lastReported;
}

TEST(PreferenceStoreCrash, AKilledGameKeepsEveryCommittedFrameWholeAndAnIntactFile) {
    TemporaryDirectory folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> lifetime(0, LONGEST_LIFE_MICROSECONDS);
    int lastCommitted = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported =
            PlayAndKill(folder.Path(), std::chrono::microseconds(lifetime(random)));
        lastCommitted = std::max(lastCommitted, reported);

        if (std::filesystem::exists(file)) {
            EXPECT_THAT(OutsideReader(file).Rows("PRAGMA integrity_check"),
                        testing::ElementsAre("ok"));
        }
        std::vector<std::string> problems;
        auto store = PreferenceStore::Open(
            folder.Path(), [&](const std::string& line) { problems.push_back(line); });
        EXPECT_THAT(problems, testing::IsEmpty());
        const int restored = store->GetInt(FrameKey(0));
        EXPECT_GE(restored, lastCommitted);
        for (int key = 1; key < KEYS_PER_FRAME; ++key) {
            ASSERT_EQ(store->GetInt(FrameKey(key)), restored) << "a frame was saved in part";
        }
    }
    EXPECT_GT(lastCommitted, ROUNDS) << "the game was killed too early to commit much";
}

}  // namespace
