#include "platform/content/ContentDocument.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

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

// The parser's own words without its exception prefix and its own position count.
std::string Description(const Json::parse_error& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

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

void Write(const Json& json, int depth, std::string& out) {
    if (json.is_object() && !json.empty()) {
        out += "{\n";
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
    std::vector<std::set<std::string>> openObjects;
    std::string repeated;
    const Json::parser_callback_t watchRepeats = [&](int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start) {
            openObjects.emplace_back();
        } else if (event == Event::object_end) {
            openObjects.pop_back();
        } else if (event == Event::key &&
                   !openObjects.back().insert(parsed.get<std::string>()).second &&
                   repeated.empty()) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), watchRepeats);
        if (!repeated.empty()) {
            error = "bad JSON: the member \"" + repeated + "\" is given twice in one object";
            return std::nullopt;
        }
        return json;
    } catch (const Json::parse_error& parseError) {
        // `byte` counts the characters read, so the offending one is the last of them.
        const std::size_t offset = parseError.byte > 0 ? parseError.byte - 1 : 0;
        error = "bad JSON at " + Position(text, offset) + ": " + Description(parseError);
        return std::nullopt;
    }
}

std::optional<Json> ContentDocument::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace engine
