/*
 * Replacements for the analytics and attribution clients that append each event to a public vector
 * in the order of the calls, for a test to read afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/appservices/AnalyticsClient.h"
#include "platform/appservices/AttributionClient.h"

// Outside clients that keep what they were sent, for tests that check what the game sends.
// Each installs itself while it lives.
struct SentAnalyticsEvent {
    std::string name;
    std::vector<engine::AnalyticsParameter> parameters;
};

class RecordingAnalyticsClient final : public engine::AnalyticsClient {
public:
    // Registers its own address, so the object must stay where it was built. The destructor passes
    // null and not an earlier client, so keep only one alive at a time.
    RecordingAnalyticsClient() { Use(this); }
    ~RecordingAnalyticsClient() override { Use(nullptr); }

    void LogEvent(const std::string& eventName,
                  const std::vector<engine::AnalyticsParameter>& parameters) override {
        sent.push_back({eventName, parameters});
    }

    // Names repeat if an event was sent twice, so both count and order can be compared.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SentAnalyticsEvent& event : sent) {
            names.push_back(event.name);
        }
        return names;
    }

    std::vector<SentAnalyticsEvent> sent;
};

class RecordingAttributionClient final : public engine::AttributionClient {
public:
    RecordingAttributionClient() { Use(this); }
    ~RecordingAttributionClient() override { Use(nullptr); }

    void TrackEvent(const engine::AttributionEvent& event) override { tracked.push_back(event); }

    std::vector<engine::AttributionEvent> tracked;
};
