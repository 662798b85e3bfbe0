#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"

// A game test that starts from nothing: a save folder of its own that goes with the test, and
// the headless arguments with a fixed seed, so every run plays the same game.
class FreshSaveTest : public testing::Test {
protected:
    prefs_test::TemporaryDirectory folder;
    std::filesystem::path save = folder / "save";
    const std::vector<std::string> headless = {"--headless", "--seed", "1"};
};
