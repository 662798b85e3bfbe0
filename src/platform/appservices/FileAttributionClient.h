#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/appservices/AttributionClient.h"
#include "platform/appservices/JsonLinesFile.h"

namespace engine {

// Appends one JSON line per tracked event to `attribution.jsonl` in the data folder:
//   {"time":"…","token":"abc123","callbackParameters":{"ad_source":"…"},
//    "revenue":{"amount":0.01,"currency":"USD"}}
// The file is the event's destination, as a real service's server would be; the token goes
// there and nowhere else (never to the debug log).
class FileAttributionClient final : public AttributionClient {
public:
    static constexpr const char* FILE_NAME = "attribution.jsonl";

    // `clock` answers the time stamp of a line (ISO 8601); may be empty.
    explicit FileAttributionClient(const std::filesystem::path& dataFolder,
                                   std::function<std::string()> clock = nullptr);

    void TrackEvent(const AttributionEvent& event) override;

    const std::filesystem::path& FilePath() const { return file.Path(); }
    static std::string EventLine(const AttributionEvent& event, const std::string& time);

private:
    JsonLinesFile file;
    std::function<std::string()> clock;
};

}  // namespace engine
