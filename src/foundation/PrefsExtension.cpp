#include "foundation/PrefsExtension.h"

#include <string>

#include "foundation/JsonDateTime.h"
#include "platform/content/JsonRecord.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace NimloExtension::Common {

namespace {

void ReportUnreadableDateTime(std::string_view key, const std::string& problem) {
    engine::Debug::LogWarning("[Nimlo Extension] The date-time stored under '" + std::string(key) +
                              "' cannot be read (" + problem + "); the default is used");
}

}  // namespace

void PrefsExtension::SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsExtension::SetDateTime(std::string_view key, engine::DateTime value) {
    engine::PlayerPrefs::SetString(key, engine::JsonRecord::Write(JsonDateTime(value)));
}

engine::DateTime PrefsExtension::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) {
        return defaultValue;
    }
    const auto read = engine::JsonRecord::Read<JsonDateTime>(text);
    if (!read) {
        ReportUnreadableDateTime(key, read.error);
        return defaultValue;
    }
    if (auto dateTime = read.value.ToDateTime()) {
        return *dateTime;
    }
    ReportUnreadableDateTime(
        key, "value " + std::to_string(read.value.value) + " lies outside the calendar");
    return defaultValue;
}

}  // namespace NimloExtension::Common
