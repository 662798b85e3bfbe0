#include "platform/content/BoundedJsonParser.h"

#include <type_traits>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

std::string WithoutExceptionId(const std::string& what) {
    const auto end = what.find("] ");
    return what.starts_with('[') && end != std::string::npos ? what.substr(end + 2) : what;
}

// Builds the value with the library's own DOM builder and checks the limits on the way.
class LimitedBuilder {
public:
    LimitedBuilder(Json& json, const JsonLimits& limits) : builder(json, false), limits(limits) {}

    const std::optional<JsonParseFault>& Fault() const { return fault; }

    bool null() { return Value() && builder.null(); }
    bool boolean(bool value) { return Value() && builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return Value() && builder.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Value() && builder.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Value() && builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && builder.string(value); }
    bool binary(Json::binary_t& value) { return Value() && builder.binary(value); }
    bool start_object(std::size_t size) { return Open(false) && builder.start_object(size); }
    bool start_array(std::size_t size) { return Open(true) && builder.start_array(size); }
    bool end_object() { return Close() && builder.end_object(); }
    bool end_array() { return Close() && builder.end_array(); }
    bool key(Json::string_t& name) {
        Frame& frame = frames.back();
        if (frame.keysSeen.size() == limits.maxMembers) {
            return Stop(JsonParseFault::Kind::TooManyMembers, frames.size() - 1);
        }
        frame.key = name;
        if (!frame.keysSeen.insert(name).second) {
            fault = JsonParseFault{
                JsonParseFault::Kind::RepeatedMember, 0, {}, PathTo(frames.size()), name};
            return false;
        }
        return builder.key(name);
    }
    // `position` counts the characters read: a bad character is the last of them, a number
    // out of range ends there.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        std::size_t offset = position > 0 ? position - 1 : 0;
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>) {
            offset = position >= token.size() ? position - token.size() : 0;
        }
        fault = JsonParseFault{JsonParseFault::Kind::Syntax,
                               offset,
                               WithoutExceptionId(error.what()),
                               PathTo(frames.size()),
                               {}};
        return false;
    }

private:
    // One open object or array, with the member name or the index of the value inside it.
    struct Frame {
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keysSeen;
    };

    bool Open(bool isArray) {
        if (frames.size() == limits.maxDepth) {
            return Stop(JsonParseFault::Kind::TooDeep, frames.size());
        }
        frames.emplace_back().isArray = isArray;
        return true;
    }
    bool Close() {
        frames.pop_back();
        return Value();
    }
    // A value is complete: the next one in an array has the next index.
    bool Value() {
        if (!frames.empty() && frames.back().isArray) {
            ++frames.back().index;
        }
        return true;
    }
    bool Stop(JsonParseFault::Kind kind, std::size_t depth) {
        fault = JsonParseFault{kind, 0, {}, PathTo(depth), {}};
        return false;
    }
    // The member path of the value being read, through the `depth` outer frames.
    std::string PathTo(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            const Frame& frame = frames[i];
            if (frame.isArray) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder;
    const JsonLimits& limits;
    std::vector<Frame> frames;
    std::optional<JsonParseFault> fault;
};

}  // namespace

std::optional<JsonParseFault> BoundedJsonParser::Parse(std::string_view text,
                                                       const JsonLimits& limits, Json& json) {
    json = Json();
    LimitedBuilder builder(json, limits);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    json = Json();
    if (builder.Fault()) {
        return builder.Fault();
    }
    return JsonParseFault{JsonParseFault::Kind::Syntax, text.size(), "not JSON", {}, {}};
}

}  // namespace engine
