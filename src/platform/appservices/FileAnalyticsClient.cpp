/*
 * Turns each analytics event into one line of JSON and appends it to the log file. LogEvent takes
 * the time stamp from the clock, EventLine builds the text without touching the file, and
 * JsonLinesFile writes it.
 */
#include "platform/appservices/FileAnalyticsClient.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

namespace engine {

FileAnalyticsClient::FileAnalyticsClient(const std::filesystem::path& dataFolder,
                                         std::function<std::string()> clock)
    : file(dataFolder / FILE_NAME), clock(std::move(clock)) {}

void FileAnalyticsClient::LogEvent(const std::string& eventName,
                                   const std::vector<AnalyticsParameter>& parameters) {
    file.Append(EventLine(eventName, parameters, clock ? clock() : std::string()));
}

std::string FileAnalyticsClient::EventLine(const std::string& eventName,
                                           const std::vector<AnalyticsParameter>& parameters,
                                           const std::string& time) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    if (!time.empty()) {
        line["time"] = time;
    }
    line["event"] = eventName;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The visit assigns the value in its own type, so integer 3 is written 3 and double 3 is
        // written 3.0. A repeated name keeps its first position but takes the last value.
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    line["parameters"] = std::move(values);
    // Names come from the game and ad networks; a stray byte must not cost the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
