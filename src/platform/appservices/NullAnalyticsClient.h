#pragma once

#include "platform/appservices/AnalyticsClient.h"

namespace engine {

// Drops every event: runs without an analytics service.
class NullAnalyticsClient final : public AnalyticsClient {
public:
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
};

}  // namespace engine
