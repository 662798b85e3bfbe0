#include "foundation/PrefsExtension.h"

#include <array>
#include <cstddef>
#include <optional>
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

// The last few stored texts read, with their date-times: the reward timers of every mart are
// read each frame and stored once in minutes, so most reads find their text here instead of
// parsing it again. Only texts that read cleanly are kept, so a bad one is reported each time.
class ReadDateTimes {
public:
    std::optional<engine::DateTime> Find(const std::string& text) const {
        for (const Entry& entry : entries) {
            if (entry.text == text) {
                return entry.value;
            }
        }
        return std::nullopt;
    }
    void Keep(const std::string& text, engine::DateTime value) {
        entries[next] = {text, value};
        next = (next + 1) % entries.size();
    }

private:
    struct Entry {
        std::string text;
        engine::DateTime value;
    };
    std::array<Entry, 8> entries{};
    std::size_t next = 0;
};

ReadDateTimes& RecentlyRead() {
    static ReadDateTimes read;
    return read;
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
    if (const auto known = RecentlyRead().Find(text)) {
        return *known;
    }
    const auto read = engine::JsonRecord::Read<JsonDateTime>(text);
    if (!read) {
        ReportUnreadableDateTime(key, read.error);
        return defaultValue;
    }
    if (auto dateTime = read.value.ToDateTime()) {
        RecentlyRead().Keep(text, *dateTime);
        return *dateTime;
    }
    ReportUnreadableDateTime(
        key, "value " + std::to_string(read.value.value) + " lies outside the calendar");
    return defaultValue;
}

}  // namespace NimloExtension::Common
