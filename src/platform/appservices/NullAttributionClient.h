#pragma once

#include "platform/appservices/AttributionClient.h"

namespace engine {

// Drops every event: runs without an attribution service.
class NullAttributionClient final : public AttributionClient {
public:
    void TrackEvent(const AttributionEvent&) override {}
};

}  // namespace engine
