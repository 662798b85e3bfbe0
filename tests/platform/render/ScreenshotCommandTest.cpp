/*
 * Runs the game as a child process and judges it from outside, by its exit code, its error text
 * and the picture it writes. Tests that need a window skip themselves when DISPLAY is unset or
 * empty. Each test gets a temporary folder for pictures and saves, which is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotCommandTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("cornermart-shot-" + std::to_string(getpid()));

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Display() {
        const char* display = std::getenv("DISPLAY");
        // getenv gives null for an unset variable, which a std::string must not be built from.
        return display ? display : "";
    }
};

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed, so a missing or short file fails the signature check instead of yielding stray
    // bytes.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    const auto word = [&](int at) {
        // PNG stores numbers with the highest byte first: 0, 0, 2, 28 is 2 * 256 + 28 = 540.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    return {word(16), word(20)};
}

TEST_F(ScreenshotCommandTest, WritesTheLastFrameOfTheWindowAsPng) {
    if (Display().empty()) {
        GTEST_SKIP() << "no display: run the tests under xvfb-run -a (make test does)";
    }
    const fs::path shot = folder / "shot.png";
    const ChildResult run = RunGame({"--screenshot", shot.string(), "--frames", "10", "--save-dir",
                                     (folder / "save").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));
}

TEST_F(ScreenshotCommandTest, AnUnwritableFileIsNamedInTheError) {
    if (Display().empty()) {
        GTEST_SKIP() << "no display: run the tests under xvfb-run -a (make test does)";
    }
    // The test never creates the "missing" folder, so the picture has nowhere to go.
    const std::string shot = (folder / "missing" / "shot.png").string();
    const ChildResult run =
        RunGame({"--screenshot", shot, "--frames", "1", "--save-dir", (folder / "save").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--screenshot: cannot write '" + shot + "'"), std::string::npos)
        << run.err;
}

TEST_F(ScreenshotCommandTest, WithoutADisplayTheGameSaysSoAndSuggestsHeadless) {
    const std::string display = Display();
    unsetenv("DISPLAY");
    const ChildResult run = RunGame({"--frames", "1", "--save-dir", (folder / "save").string()});
    // The environment belongs to the whole test process, so DISPLAY is put back before anything is
    // checked, for the tests that follow.
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Needs no display, so it never skips. Clashing options exit with 2, unlike the 1 of the failed
// runs above.
TEST_F(ScreenshotCommandTest, ScreenshotAndHeadlessDoNotGoTogether) {
    const ChildResult run = RunGame({"--headless", "--screenshot", (folder / "x.png").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
}

}  // namespace
