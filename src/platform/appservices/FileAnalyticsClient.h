#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/appservices/AnalyticsClient.h"
#include "platform/appservices/JsonLinesFile.h"

namespace engine {

// Appends one JSON line per event to `analytics.jsonl` in the data folder:
//   {"time":"2024-05-01T10:00:00","event":"ad_impression","parameters":{"value":0.01,...}}
// Parameters keep their order and kind (text as a string, int64 as an integer, double as a
// number with a fraction). "time" is written when a clock is given.
class FileAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // `clock` answers the time stamp of a line (ISO 8601); may be empty.
    explicit FileAnalyticsClient(const std::filesystem::path& dataFolder,
                                 std::function<std::string()> clock = nullptr);

    void LogEvent(const std::string& eventName,
                  const std::vector<AnalyticsParameter>& parameters) override;

    const std::filesystem::path& FilePath() const { return file.Path(); }
    // The JSON line of one event, without the line break.
    static std::string EventLine(const std::string& eventName,
                                 const std::vector<AnalyticsParameter>& parameters,
                                 const std::string& time);

private:
    JsonLinesFile file;
    std::function<std::string()> clock;
};

}  // namespace engine
