#pragma once

#include "platform/appservices/AttributionEvent.h"

namespace engine {

// The attribution service: revenue and milestone events sent the moment they are tracked.
// The app installs the client; with none installed events go nowhere.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    virtual void TrackEvent(const AttributionEvent& event) = 0;

    static void Use(AttributionClient* client) { current = client; }
    // The installed client, or a client that drops every event; never null.
    static AttributionClient& Current();

private:
    static inline AttributionClient* current = nullptr;
};

}  // namespace engine
