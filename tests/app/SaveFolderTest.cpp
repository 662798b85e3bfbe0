#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ChildProcess.h"
#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"

namespace {

using Json = ConsoleSession::Json;
using testing::HasSubstr;

class SaveFolder : public FreshSaveTest {};

// Two copies on one save overwrote each other's progress; the second now refuses to start.
TEST_F(SaveFolder, ASecondCopyOnTheSameSaveNamesTheFirstAndExitsWithThree) {
    ConsoleSession first(save, headless);
    first.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 1164}});

    const ChildResult second =
        RunGame({"--headless", "--seconds", "5", "--seed", "2", "--save-dir", save.string()});
    EXPECT_EQ(second.exitCode, 3);
    const std::string holder = prefs_test::ReadBytes(save / "cornermart.lock");
    ASSERT_FALSE(holder.empty());
    EXPECT_THAT(second.err, HasSubstr(save.string()));
    EXPECT_THAT(second.err, HasSubstr("process " + holder.substr(0, holder.find('\n'))));

    EXPECT_EQ(first.Ok({{"cmd", "prefs"}, {"get", "COIN"}})["value"], 1164);
    first.Ok({{"cmd", "quit"}});
    EXPECT_EQ(first.Process().Wait(), 0);
    EXPECT_EQ(prefs_test::OutsideReader(save / "prefs.sqlite3").Value("COIN"), "1164");

    // Once the first has gone, the folder is free again.
    ConsoleSession third(save, headless);
    EXPECT_EQ(third.Ok({{"cmd", "prefs"}, {"get", "COIN"}})["value"], 1164);
}

// Another process holding the save's write lock: the console still commits before it
// answers, so it waits a second for the lock and then says so instead of answering ok.
TEST_F(SaveFolder, TheConsoleAnswersAnErrorNamingTheLockWhenTheSaveStaysLocked) {
    ConsoleSession console(save, headless);
    console.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 7}});
    prefs_test::OutsideReader other(save / "prefs.sqlite3");
    other.Execute("BEGIN IMMEDIATE");

    const auto start = std::chrono::steady_clock::now();
    const Json refused = console.Send({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 8}, {"id", 4}});
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(refused["ok"], false) << refused.dump();
    EXPECT_EQ(refused["id"], 4);
    EXPECT_THAT(refused["error"].get<std::string>(), HasSubstr("prefs: "));
    EXPECT_THAT(refused["error"].get<std::string>(), HasSubstr("write lock"));
    EXPECT_GE(waited, 0.9);

    other.Execute("ROLLBACK");
    console.Ok({{"cmd", "help"}});
    EXPECT_EQ(other.Value("COIN"), "8");
}

// Root writes whatever the mode bits say, so this runs only for other users; the store's own
// tests try the same with a read-only open.
TEST_F(SaveFolder, AnIntactSaveInAReadOnlyFolderIsLeftAsItIsAndTheGameExitsWithFour) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root is not stopped by a read-only folder";
    }
    {
        ConsoleSession console(save, headless);
        console.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 250}});
        console.Ok({{"cmd", "quit"}});
        EXPECT_EQ(console.Process().Wait(), 0);
    }
    const std::string bytes = prefs_test::ReadBytes(save / "prefs.sqlite3");
    chmod(save.c_str(), 0555);
    const ChildResult refused =
        RunGame({"--headless", "--frames", "60", "--seed", "1", "--save-dir", save.string()});
    chmod(save.c_str(), 0755);
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    EXPECT_THAT(refused.err, HasSubstr("cannot be written"));
    EXPECT_TRUE(prefs_test::FilesStartingWith(save, "prefs.sqlite3.broken-").empty());
    EXPECT_TRUE(prefs_test::ReadBytes(save / "prefs.sqlite3") == bytes);
}

}  // namespace
