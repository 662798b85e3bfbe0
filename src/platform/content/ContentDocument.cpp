/*
 * Turns the text of a content file into a JSON value and back into text. Load reads the file and
 * hands its text to Parse, which runs the bounded parser and words its fault as one message. An
 * empty result comes with `error` set, while a success leaves `error` untouched. Format goes the
 * other way through the recursive Write, and no state is kept between calls.
 */
#include "platform/content/ContentDocument.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// "line 3, column 7" of the byte at `offset` (both counted from 1).
std::string Position(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's own words without its own position count, which counts in characters read.
std::string Description(const std::string& words) {
    const std::size_t colon = words.find(": ");
    return words.starts_with("parse error") && colon != std::string::npos ? words.substr(colon + 2)
                                                                          : words;
}

// Where a bound was passed; the start of a path hundreds of levels long is enough to find it.
std::string At(const std::string& path) {
    constexpr std::size_t SHOWN_PATH = 80;
    if (path.empty()) {
        return {};
    }
    return " (at " + (path.size() > SHOWN_PATH ? path.substr(0, SHOWN_PATH) + "..." : path) + ")";
}

// One object or list among the elements, even an empty one, is enough to spread a list over
// several lines.
bool HoldsContainers(const Json& list) {
    for (const Json& element : list) {
        if (element.is_structured()) {
            return true;
        }
    }
    return false;
}

void Indent(int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `depth` is the level of the line the value starts on; the caller has already written that line's
// indentation and any member name.
void Write(const Json& json, int depth, std::string& out) {
    if (json.is_object() && !json.empty()) {
        out += "{\n";
        // items() gives no position, so a countdown tells which member is the last and takes no
        // comma.
        std::size_t left = json.size();
        for (const auto& [key, value] : json.items()) {
            Indent(depth + 1, out);
            out += Json(key).dump() + ": ";
            Write(value, depth + 1, out);
            out += --left > 0 ? ",\n" : "\n";
        }
        Indent(depth, out);
        out += "}";
    } else if (json.is_array() && HoldsContainers(json)) {
        out += "[\n";
        for (std::size_t i = 0; i < json.size(); ++i) {
            Indent(depth + 1, out);
            Write(json[i], depth + 1, out);
            out += i + 1 < json.size() ? ",\n" : "\n";
        }
        Indent(depth, out);
        out += "]";
    } else if (json.is_array()) {
        out += "[";
        for (std::size_t i = 0; i < json.size(); ++i) {
            out += (i > 0 ? ", " : "") + json[i].dump();
        }
        out += "]";
    } else {
        // Empty objects land here too and come out as {}.
        out += json.dump();
    }
}

}  // namespace

std::string ContentDocument::Format(const Json& json) {
    std::string out;
    Write(json, 0, out);
    return out + "\n";
}

std::optional<Json> ContentDocument::Parse(std::string_view text, std::string& error) {
    return Parse(text, CONTENT_LIMITS, error);
}

std::optional<Json> ContentDocument::Parse(std::string_view text, const JsonLimits& limits,
                                           std::string& error) {
    Json json;
    const std::optional<JsonParseFault> fault = BoundedJsonParser::Parse(text, limits, json);
    if (!fault) {
        return json;
    }
    switch (fault->kind) {
        case JsonParseFault::Kind::Syntax:
            error = "bad JSON at " + Position(text, fault->offset) + ": " +
                    Description(fault->description);
            break;
        case JsonParseFault::Kind::TooDeep:
            error = "bad JSON: nesting deeper than " + std::to_string(limits.maxDepth) +
                    " objects and lists" + At(fault->path);
            break;
        case JsonParseFault::Kind::TooManyMembers:
            error = "bad JSON: more than " + std::to_string(limits.maxMembers) +
                    " members in one object" + At(fault->path);
            break;
        case JsonParseFault::Kind::RepeatedMember:
            error = "bad JSON: the member \"" + fault->member + "\" is given twice in one object";
            break;
    }
    return std::nullopt;
}

std::optional<Json> ContentDocument::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::error_code sizeError;
    // When file_size fails it returns the largest value of its type, which passes the comparison;
    // `sizeError` tells that case apart, and the text is then read as for a small file.
    if (std::filesystem::file_size(file, sizeError) > MAX_FILE_BYTES && !sizeError) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES / (1024 * 1024)) +
                " MB: no content file comes near that";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace engine
