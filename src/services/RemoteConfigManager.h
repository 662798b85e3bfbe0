#pragma once

#include <algorithm>
#include <string>

#include "foundation/Singleton.h"
#include "platform/appservices/RemoteConfigClient.h"
#include "platform/core/Event.h"

// The door to remote configuration. For now it only answers whether the fetch has finished,
// which is also the sign that the app-services platform has started (analytics events wait
// for it), raises OnFetchComplete when told so, and reads the client's values.
class RemoteConfigManager : public NimloExtension::Common::Singleton<RemoteConfigManager> {
public:
    // Raised once the fetch step has finished; the ad service refreshes its settings then.
    engine::Event<> OnFetchComplete;

    bool IsFetchComplete() const { return isFetchComplete; }
    void SetIsFetchComplete(bool value) { isFetchComplete = value; }

    // The remote text of `key` with every carriage return removed (text edited on another
    // system); empty when the client has none.
    std::string GetString(const std::string& key) const {
        std::string value = engine::RemoteConfigClient::Current().GetString(key);
        value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
        return value;
    }

private:
    bool isFetchComplete = false;
};
