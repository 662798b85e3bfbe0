/*
 * Checks that the static calls go to whichever store was installed with Use, and fail loudly when
 * there is none. The installed store is shared by the whole process, so each test sets its own
 * starting state.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/prefs/PreferenceStore.h"

namespace {

using engine::PlayerPrefs;
using engine::PreferenceStore;

TEST(PlayerPrefs, UsedBeforeAStoreIsInstalledThrowsNamingTheMissingCall) {
    // Clears a store another test may have left installed.
    PlayerPrefs::Use(nullptr);
    try {
        PlayerPrefs::GetInt("COIN");
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("PlayerPrefs::Use(store)"));
    }
    EXPECT_THROW(PlayerPrefs::SetString("NAME", "Mart"), std::logic_error);
}

TEST(PlayerPrefs, ReachesTheInstalledStoreUntilThatStoreIsDestroyed) {
    auto store = PreferenceStore::InMemory();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("COIN", 12);
    PlayerPrefs::SetFloat("VOLUME", 0.75f);
    PlayerPrefs::SetString("NAME", "Mart");
    EXPECT_EQ(store->GetInt("COIN"), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("NAME"), "Mart");
    EXPECT_EQ(PlayerPrefs::GetInt("ABSENT", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("COIN"));

    // No Use(nullptr) follows: destroying the store must by itself clear the installed pointer, or
    // the next static call would reach freed memory.
    store.reset();
    EXPECT_EQ(PlayerPrefs::Current(), nullptr);
    EXPECT_THROW(PlayerPrefs::HasKey("COIN"), std::logic_error);
}

}  // namespace
