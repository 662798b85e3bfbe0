/*
 * Starts the game as a child process and checks what a shell would see: the exit code, standard
 * output and standard error. Bad command lines form a parameterised suite, while help, version and
 * a short headless run have tests of their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "support/ChildProcess.h"

namespace {

struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* mentions;
    // GoogleTest finds this friend by argument-dependent lookup and prints a case as its arguments
    // instead of as raw bytes.
    friend void PrintTo(const BadCommandLine& bad, std::ostream* out) {
        for (const std::string& argument : bad.arguments) {
            *out << argument << ' ';
        }
    }
};

class CommandLineRejects : public testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRejects, WithOneLineAndExitCodeTwo) {
    const ChildResult result = RunGame(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.empty());
    // Counting newlines holds the message to a single finished line, with no usage text after it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
}

// The last string of a case is what the error has to name. In "--frames 3 --seconds 2" both
// options are well formed, so it is the pair that is refused, and the message has to name
// --seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    testing::Values(BadCommandLine{{"--frobnicate"}, "--frobnicate"},
                    BadCommandLine{{"--frames", "many"}, "--frames"},
                    BadCommandLine{{"--frames", "-3"}, "--frames"},
                    BadCommandLine{{"--frames", "3", "--seconds", "2"}, "--seconds"},
                    BadCommandLine{{"--start-time", "yesterday"}, "--start-time"},
                    BadCommandLine{{"content"}, "subcommand"},
                    BadCommandLine{{"content", "polish"}, "polish"},
                    BadCommandLine{{"--headless", "--seconds", "1", "--check-invariants"},
                                   "--check-invariants"}));

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    const ChildResult help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("content"), std::string::npos);
    const ChildResult version = RunGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match at the start alone, so this asks for a prefix.
    EXPECT_EQ(version.out.rfind("cornermart ", 0), 0u);
}

TEST(CommandLine, HeadlessRunLoadsTheFirstMartAndExitsCleanly) {
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("cornermart-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(saveDir);
    const ChildResult result =
        RunGame({"--headless", "--frames", "300", "--seed", "3", "--save-dir", saveDir.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("[Scene] Loaded 'Map 0'"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("error"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::exists(saveDir / "prefs.sqlite3"));
    // The EXPECT checks above do not leave the test, so the folder is removed after a failed one
    // too.
    std::filesystem::remove_all(saveDir);
}

}  // namespace
