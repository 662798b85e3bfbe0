#include "platform/content/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

void AppendString(const std::string& text, std::string& out) {
    out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// std::to_chars gives the shortest text that reads back to the same double; nlohmann's own
// writer does not promise shortest and prints 3.0 where we want 3.
void AppendNumber(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

void AppendCompact(const OrderedJson& json, std::string& out) {
    switch (json.type()) {
        case OrderedJson::value_t::object: {
            out += '{';
            for (auto member = json.begin(); member != json.end(); ++member) {
                if (member != json.begin()) {
                    out += ',';
                }
                AppendString(member.key(), out);
                out += ':';
                AppendCompact(member.value(), out);
            }
            out += '}';
            return;
        }
        case OrderedJson::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < json.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                AppendCompact(json[i], out);
            }
            out += ']';
            return;
        }
        case OrderedJson::value_t::string:
            AppendString(json.get_ref<const std::string&>(), out);
            return;
        case OrderedJson::value_t::number_float:
            AppendNumber(json.get<double>(), out);
            return;
        default:
            out += json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
            return;
    }
}

// Where the parser is: one frame per open object or array, with the member name or the index
// of the value being parsed inside it.
struct NestingFrame {
    bool isArray = false;
    std::size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keysSeen;
};

// The member path the innermost frame is at; `depth` frames from the outside are used.
std::string PathTo(const std::vector<NestingFrame>& frames, std::size_t depth) {
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) {
        const NestingFrame& frame = frames[i];
        if (frame.isArray) {
            path += "[" + std::to_string(frame.index) + "]";
        } else {
            path += (path.empty() ? "" : ".") + frame.key;
        }
    }
    return path;
}

// No record declares anywhere near this many members. The limit matters because an ordered
// object looks each new member up one by one: 200,000 members would take the parser a minute.
constexpr std::size_t MAX_MEMBERS_PER_OBJECT = 1024;

std::string WithoutExceptionId(const char* what) {
    const std::string text = what;
    const auto end = text.find("] ");
    return text.starts_with('[') && end != std::string::npos ? text.substr(end + 2) : text;
}

}  // namespace

std::string JsonRecord::Compact(const OrderedJson& json) {
    std::string out;
    AppendCompact(json, out);
    return out;
}

std::optional<JsonReadError> JsonRecord::Parse(std::string_view text, OrderedJson& json) {
    std::vector<NestingFrame> frames;
    std::optional<JsonReadError> rejected;
    const auto watch = [&](int, OrderedJson::parse_event_t event, OrderedJson& parsed) {
        using Event = OrderedJson::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames.emplace_back().isArray = event == Event::array_start;
                break;
            case Event::key: {
                NestingFrame& frame = frames.back();
                frame.key = parsed.get_ref<const std::string&>();
                if (frame.keysSeen.size() == MAX_MEMBERS_PER_OBJECT) {
                    if (!rejected) {
                        rejected = JsonReadError{
                            PathTo(frames, frames.size() - 1),
                            "more than " + std::to_string(MAX_MEMBERS_PER_OBJECT) + " members"};
                    }
                    return false;  // drops the member before the parser stores it
                }
                if (!frame.keysSeen.insert(frame.key).second && !rejected) {
                    rejected = JsonReadError{PathTo(frames, frames.size()), "repeated member"};
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                [[fallthrough]];
            case Event::value:
                // An element of an array is complete: the next one has the next index.
                if (!frames.empty() && frames.back().isArray) {
                    ++frames.back().index;
                }
                break;
        }
        return true;
    };
    try {
        json = OrderedJson::parse(text.begin(), text.end(), watch);
    } catch (const OrderedJson::exception& error) {
        return JsonFailure("not valid JSON: " + WithoutExceptionId(error.what()));
    }
    return rejected;
}

}  // namespace engine
