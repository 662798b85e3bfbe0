#pragma once

#include <string>
#include <vector>

#include "platform/appservices/AnalyticsParameter.h"

namespace engine {

// The analytics service: named events with an optional list of typed parameters. The app
// installs the client once the data folder is known; with none installed events go nowhere.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // An event without parameters is sent with an empty list.
    virtual void LogEvent(const std::string& eventName,
                          const std::vector<AnalyticsParameter>& parameters) = 0;

    static void Use(AnalyticsClient* client) { current = client; }
    // The installed client, or a client that drops every event; never null.
    static AnalyticsClient& Current();

private:
    static inline AnalyticsClient* current = nullptr;
};

}  // namespace engine
