/*
 * Static calls are passed straight to the one installed store, which must be set through Use
 * before any read or write.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <stdexcept>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

// Takes no ownership and does not close the store it replaces; null uninstalls.
void PlayerPrefs::Use(PreferenceStore* store) {
    current = store;
}

// Reads throw here too, instead of falling back to the caller's default.
PreferenceStore& PlayerPrefs::Store() {
    if (!current) {
        throw std::logic_error(
            "PlayerPrefs used before a preference store was installed: call "
            "PlayerPrefs::Use(store) at start-up (or in the test fixture), and keep the store "
            "alive while the game runs");
    }
    return *current;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

// True for a key of any kind, so after SetFloat("a", 2) this holds while GetInt("a", 7) still
// gives 7.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

// Readable at once, but reaches the file only after the store's EndFrame or a commit hands it
// over.
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

}  // namespace engine
