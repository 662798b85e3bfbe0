#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event of the attribution service: an event identifier (token) from the settings, text
// callback parameters and, for revenue reports, an amount with its currency code.
struct AttributionEvent {
    struct Revenue {
        double amount = 0.0;
        std::string currency;
        bool operator==(const Revenue&) const = default;
    };

    explicit AttributionEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}

    void AddCallbackParameter(std::string name, std::string value) {
        callbackParameters.emplace_back(std::move(name), std::move(value));
    }
    void SetRevenue(double amount, std::string currency) {
        revenue = Revenue{amount, std::move(currency)};
    }

    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<Revenue> revenue;

    bool operator==(const AttributionEvent&) const = default;
};

}  // namespace engine
