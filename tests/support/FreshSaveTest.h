#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

// A game test that starts from nothing: a save folder of its own that goes with the test, and
// the headless arguments with a fixed seed, so every run plays the same game.
class FreshSaveTest : public testing::Test {
protected:
    prefs_test::TemporaryDirectory folder;
    std::filesystem::path save = folder / "save";
    const std::vector<std::string> headless = {"--headless", "--seed", "1"};

    // Stores a player who got this far: the `bought` zones paid, the `open` zone showing and
    // `coins` to spend (zones named under "Buy Zones/"). The zones' ids are read from a first
    // start on the save, which then quits; the next start plays on from there.
    void StoreProgress(const std::vector<std::string>& bought, const std::string& open, int coins) {
        ConsoleSession first(save, headless);
        const ConsoleSession::Json state = first.WaitForMart();
        const auto idOf = [&](const std::string& zone) {
            return MartSales::Zone(state, "Buy Zones/" + zone)["id"].get<std::string>();
        };
        const auto set = [&](const std::string& key, int value) {
            first.Ok({{"cmd", "prefs"}, {"set", key}, {"int", value}});
        };
        for (const std::string& zone : bought) {
            set("IS_ULOCK_BUY_ZONE" + idOf(zone), 1);
            set("BUY_ZONE_REMAINNING_PRICE_COUNT" + idOf(zone), 0);
        }
        set("IS_ULOCK_BUY_ZONE" + idOf(open), 1);
        set("COIN", coins);
        first.Ok({{"cmd", "quit"}});
    }
};
