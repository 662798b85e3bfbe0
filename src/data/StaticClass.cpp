/*
 * Passes the link straight to and from the preference store, without checking it or raising an
 * event.
 */
#include "data/StaticClass.h"

#include "data/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"

std::string StaticClass::MoreGameLink() {
    return engine::PlayerPrefs::GetString(PrefsKeys::MORE_GAME, "");
}

void StaticClass::SetMoreGameLink(const std::string& value) {
    engine::PlayerPrefs::SetString(PrefsKeys::MORE_GAME, value);
}
