/*
 * Loads remote-configuration values from a JSON file and saves them back. Reading goes in stages
 * (file checks, parse, shape check, conversion to text), and the first stage to fail ends it with
 * no values at all, never part of them. A missing file is told apart from a bad one: it sets only
 * the flag and leaves the fault text alone. Writing emits each value as a JSON string, which
 * reading returns unchanged.
 */
#include "platform/appservices/RemoteConfigFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/ContentDocument.h"
#include "platform/content/JsonRecord.h"

namespace engine {

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& fault,
                                    bool& missing) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    missing = !std::filesystem::exists(status);
    if (missing) {
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        fault = "is not a file";
        return std::nullopt;
    }
    // The size is asked first, so `error` already holds that call's result when it is tested. A
    // failed query returns the largest integer, and without the test it would be reported as an
    // oversized file.
    if (std::filesystem::file_size(file, error) > RemoteConfigFile::MAX_FILE_BYTES && !error) {
        fault = "is larger than " +
                std::to_string(RemoteConfigFile::MAX_FILE_BYTES / (1024 * 1024)) +
                " MB, far more than any configuration holds";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Streaming no characters sets the fail state, so an empty file ends here too and never
    // reaches the parser.
    if (!in || !(text << in.rdbuf())) {
        fault = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// The string "20" and the number 20 both become the text 20.
std::string ValueText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : JsonRecord::Compact(value);
}

}  // namespace

std::optional<RemoteConfigFile::Values> RemoteConfigFile::Read(const std::filesystem::path& file,
                                                               std::string& fault, bool& missing) {
    const std::optional<std::string> text = ReadText(file, fault, missing);
    if (!text) {
        return std::nullopt;
    }
    std::string parseError;
    const std::optional<Json> json = ContentDocument::Parse(*text, LIMITS, parseError);
    if (!json) {
        fault = "is not JSON (" + parseError + ")";
        return std::nullopt;
    }
    if (!json->is_object()) {
        fault = "holds a JSON " + std::string(json->type_name()) +
                ", not an object of keys and their values";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : json->items()) {
        std::string textValue = ValueText(value);
        // Measured after conversion, so an inline object is judged by its compact text. Exactly
        // 65536 bytes pass; one more rejects the whole file.
        if (textValue.size() > MAX_VALUE_BYTES) {
            fault = "gives \"" + key + "\" a value of " + std::to_string(textValue.size()) +
                    " bytes, more than the " + std::to_string(MAX_VALUE_BYTES / 1024) +
                    " KB a value may hold";
            return std::nullopt;
        }
        values.emplace(key, std::move(textValue));
    }
    return values;
}

bool RemoteConfigFile::Write(const std::filesystem::path& file, const Values& values,
                             std::string& fault) {
    std::error_code error;
    // A bare file name has no parent to create. A failure here is not checked, as opening the file
    // below then fails and reports it.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    OrderedJson json = OrderedJson::object();
    for (const auto& [key, value] : values) {
        json[key] = value;
    }
    const std::filesystem::path written = file.string() + ".tmp";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << JsonRecord::Compact(json) << '\n';
        // Flushing first brings out errors such as a full disk while the old file is still in
        // place.
        if (!out.flush()) {
            fault = "cannot be written";
            return false;
        }
    }
    std::filesystem::rename(written, file, error);
    if (error) {
        // The message is taken before the cleanup below reuses `error`.
        fault = "cannot be replaced (" + error.message() + ")";
        std::filesystem::remove(written, error);
        return false;
    }
    return true;
}

}  // namespace engine
