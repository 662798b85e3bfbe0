#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/LineProcess.h"

namespace {

// tests/scripts/console_sale.py plays one sale of the first mart by console commands only and
// checks the snapshot after every step; it is how an outside script uses the console.
TEST(ConsoleScript, PlaysOneSaleByCommandsOnly) {
    prefs_test::TemporaryDirectory folder;
    LineProcess script("python3",
                       {std::string(CORNERMART_SOURCE_DIR) + "/tests/scripts/console_sale.py",
                        "--binary", CORNERMART_BINARY, "--save-dir", (folder / "save").string()},
                       folder / "script.log");
    std::string printed;
    while (const auto line = script.ReadLine(std::chrono::minutes(2))) {
        printed += *line + "\n";
    }
    EXPECT_EQ(script.Wait(), 0) << printed << script.Log();
    EXPECT_NE(printed.find("one sale played"), std::string::npos) << printed;
}

}  // namespace
