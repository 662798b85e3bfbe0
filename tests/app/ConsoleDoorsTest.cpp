/*
 * Watches the doors of the first mart through a live console session, from a fresh save until each
 * of them has been seen open with customers about.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

// The first mart's doors on the real game: shut while nobody passes, open for the customers.
namespace {

using Json = ConsoleSession::Json;

TEST(ConsoleDoors, EveryDoorOfTheFirstMartOpensForACustomerWalkingIn) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless", "--seed", "1"});
    const Json first = console.WaitForMart();
    // Without this an empty list would pass everything, the final wait included, as zero opened
    // doors equal zero doors.
    ASSERT_FALSE(first["doors"].empty());
    for (const Json& door : first["doors"]) {
        EXPECT_FALSE(door["open"].get<bool>()) << door["path"] << " is shut before anyone comes";
    }
    MartSales mart(console);
    mart.BuyFirstZone();
    mart.FetchBread();

    // Paths stay here once seen, as the doors need not stand open at the same moment.
    std::set<std::string> opened;
    console.WaitUntil(
        [&](const Json& state) {
            for (const Json& door : state["doors"]) {
                if (door["open"] == true && !state["customers"].empty()) {
                    opened.insert(door["path"].get<std::string>());
                }
            }
            return opened.size() == state["doors"].size();
        },
        60.0, "every door opened for a customer", 0.1);
}

}  // namespace
