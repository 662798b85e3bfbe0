/*
 * Turns each tracked attribution event into one line of JSON and appends it to the log file, with
 * the text built in EventLine apart from the writing.
 */
#include "platform/appservices/FileAttributionClient.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

FileAttributionClient::FileAttributionClient(const std::filesystem::path& dataFolder,
                                             std::function<std::string()> clock)
    : file(dataFolder / FILE_NAME), clock(std::move(clock)) {}

void FileAttributionClient::TrackEvent(const AttributionEvent& event) {
    file.Append(EventLine(event, clock ? clock() : std::string()));
}

std::string FileAttributionClient::EventLine(const AttributionEvent& event,
                                             const std::string& time) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    if (!time.empty()) {
        line["time"] = time;
    }
    line["token"] = event.eventToken;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.callbackParameters) {
        // Parameters sharing a name collapse into one entry that holds the last value.
        parameters[name] = value;
    }
    line["callbackParameters"] = std::move(parameters);
    // Without revenue the key is absent, which differs from an amount of 0.
    if (event.revenue) {
        line["revenue"] = {{"amount", event.revenue->amount},
                           {"currency", event.revenue->currency}};
    }
    // Indent -1 keeps the document on one line, and invalid UTF-8 is replaced where the default
    // handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
