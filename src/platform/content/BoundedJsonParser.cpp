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

// Builds the value from the parser's events and checks the limits on the way. Members are
// appended without the ordered object's own look-up, which walks every member before it: the
// hash set of names has already refused a repeated one.
class LimitedBuilder {
public:
    LimitedBuilder(Json& json, const JsonLimits& limits) : root(json), limits(limits) {}

    const std::optional<JsonParseFault>& Fault() const { return fault; }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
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
        auto& members =
            static_cast<Json::object_t::Container&>(frame.value->get_ref<Json::object_t&>());
        members.emplace_back(name, nullptr);
        memberSlot = &members.back().second;
        return true;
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
        Json* value;
        std::size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keysSeen;
    };

    // Where the next value goes: the top, the member just named, or the end of a list. The
    // places stay put while a value is built, as nothing is added beside an open container.
    Json* Place(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        if (frame.value->is_array()) {
            Json::array_t& list = frame.value->get_ref<Json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        *memberSlot = std::move(value);
        return memberSlot;
    }
    bool Put(Json value) {
        Place(std::move(value));
        return Completed();
    }
    bool Open(Json container) {
        if (frames.size() == limits.maxDepth) {
            return Stop(JsonParseFault::Kind::TooDeep, frames.size());
        }
        Json* placed = Place(std::move(container));
        frames.emplace_back().value = placed;
        return true;
    }
    bool Close() {
        frames.pop_back();
        return Completed();
    }
    // A value is complete: the next one in a list has the next index.
    bool Completed() {
        if (!frames.empty() && frames.back().value->is_array()) {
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
            if (frame.value->is_array()) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    Json& root;
    const JsonLimits& limits;
    Json* memberSlot = nullptr;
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
