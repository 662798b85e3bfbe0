/*
 * Turns a JSON tree into compact text and text back into a tree, with every fault put into words.
 * Compact walks the tree recursively and appends to one string, so no per-level copies are made.
 * Parse leaves grammar and bounds to BoundedJsonParser and translates the fault it gets back into
 * a JsonReadError.
 */
#include "platform/content/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/content/BoundedJsonParser.h"

namespace engine {

namespace {

void AppendString(const std::string& text, std::string& out) {
    // The replace handler matters: nlohmann's default handler throws on invalid UTF-8. Wrapping
    // the text in a JSON value gets it quoted and escaped as well.
    out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// std::to_chars gives the shortest text that reads back to the same double; nlohmann's own
// writer does not promise shortest and prints 3.0 where we want 3.
void AppendNumber(double number, std::string& out) {
    // JSON has no infinity or NaN, and std::to_chars would write "inf" or "nan", which no JSON
    // reader accepts.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The shortest text of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room.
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
            // Integers, booleans and null end up here; they have no members, so dump yields a
            // single token.
            out += json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
            return;
    }
}

// No record declares anywhere near this many members or levels.
constexpr JsonLimits RECORD_LIMITS{64, 1024};

}  // namespace

std::string JsonRecord::Compact(const OrderedJson& json) {
    std::string out;
    AppendCompact(json, out);
    return out;
}

std::optional<JsonReadError> JsonRecord::Parse(std::string_view text, OrderedJson& json) {
    const std::optional<JsonParseFault> fault = BoundedJsonParser::Parse(text, RECORD_LIMITS, json);
    if (!fault) {
        return std::nullopt;
    }
    switch (fault->kind) {
        case JsonParseFault::Kind::Syntax:
            return JsonFailure("not valid JSON: " + fault->description);
        case JsonParseFault::Kind::TooDeep:
            return JsonReadError{fault->path,
                                 "nesting deeper than " + std::to_string(RECORD_LIMITS.maxDepth)};
        case JsonParseFault::Kind::TooManyMembers:
            return JsonReadError{
                fault->path, "more than " + std::to_string(RECORD_LIMITS.maxMembers) + " members"};
        case JsonParseFault::Kind::RepeatedMember:
            // Leaves the switch for the return below it, which keeps a return on the path after
            // the switch too.
            break;
    }
    return JsonReadError{fault->path, "repeated member"};
}

}  // namespace engine
