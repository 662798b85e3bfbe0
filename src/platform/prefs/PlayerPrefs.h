#pragma once

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// The static face of the preference store that game code calls, as in the common engines.
// app/ installs the store once the save folder is known; a store being destroyed uninstalls
// itself, so a stale pointer is never followed.
class PlayerPrefs {
public:
    static void Use(PreferenceStore* store);
    static PreferenceStore* Current() { return current; }

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

private:
    // Throws std::logic_error when no store is installed.
    static PreferenceStore& Store();

    static inline PreferenceStore* current = nullptr;
};

}  // namespace engine
