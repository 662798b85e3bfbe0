/*
 * Turns ad settings into JSON text and back, refusing a bad text with a readable reason instead of
 * throwing away the cause. Reading runs in a fixed order: length, JSON syntax and shape, member
 * types, then number ranges, and the first failure ends it. Writing and reading both rest on the
 * record's own field list, so a member added there is read with no change here.
 */
#include "services/AdsSetting.h"

#include <optional>
#include <utility>

#include "platform/content/BoundedJsonParser.h"
#include "platform/content/JsonRecord.h"

namespace {

// A flat record of two dozen members; anything deeper or wider is not a setting.
constexpr engine::JsonLimits SETTING_LIMITS{.maxDepth = 2, .maxMembers = 256};

std::string FaultText(const engine::JsonParseFault& fault) {
    using Kind = engine::JsonParseFault::Kind;
    switch (fault.kind) {
        case Kind::Syntax:
            return "not valid JSON (" + fault.description + ")";
        case Kind::TooDeep:
            return "nested deeper than a setting is";
        case Kind::TooManyMembers:
            return "more members than a setting has";
        case Kind::RepeatedMember:
            return "member " + fault.member + " given twice";
    }
    // Reached only if the kind matches none of the cases above; a new kind would get this general
    // text.
    return "not valid JSON";
}

// The members present are read over `setting`; the first one of the wrong kind stops it.
std::optional<std::string> ReadMembers(const engine::OrderedJson& json, AdsSetting& setting) {
    // Set from inside the lambdas. The && fold below stops at the first false, so a later member
    // cannot overwrite the first fault.
    std::optional<std::string> fault;
    std::apply(
        [&](const auto&... field) {
            const auto readOne = [&](const auto& one) {
                using Member = typename std::decay_t<decltype(one)>::MemberType;
                const auto found = json.find(std::string(one.name));
                // An absent member counts as success and leaves the default in place: without
                // TimeBetweenShowFull the value stays 20.
                if (found == json.end()) {
                    return true;
                }
                if (auto error = engine::JsonCodec<Member>::Read(*found, setting.*one.member)) {
                    fault = std::string(one.name) + ": " + error->Text();
                    return false;
                }
                return true;
            };
            (... && readOne(field));
        },
        AdsSetting::JsonFields());
    return fault;
}

std::optional<std::string> OutOfRange(const char* name, int value, int maximum) {
    // Both ends are allowed: with a maximum of 1000000, 1000000 passes and 1000001 gives
    // "MaxClickFull: 1000001 is outside 0..1000000".
    if (value >= 0 && value <= maximum) {
        return std::nullopt;
    }
    return std::string(name) + ": " + std::to_string(value) + " is outside 0.." +
           std::to_string(maximum);
}

std::optional<std::string> CheckRanges(const AdsSetting& setting) {
    // Each row pairs a value with its maximum. A new whole-number setting needs its own row, or it
    // goes unchecked.
    const std::pair<const char*, std::pair<int, int>> bounded[] = {
        {"MaxClickBanner", {setting.MaxClickBanner, AdsSetting::MAX_CLICKS}},
        {"TimeBetweenRefocusShow", {setting.TimeBetweenRefocusShow, AdsSetting::MAX_SECONDS}},
        {"TimeBetweenShowFull", {setting.TimeBetweenShowFull, AdsSetting::MAX_SECONDS}},
        {"MaxClickFull", {setting.MaxClickFull, AdsSetting::MAX_CLICKS}},
        {"MaxClickVideo", {setting.MaxClickVideo, AdsSetting::MAX_CLICKS}},
    };
    for (const auto& [name, limits] : bounded) {
        if (auto fault = OutOfRange(name, limits.first, limits.second)) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string AdsSetting::ToJson() const {
    return engine::JsonRecord::Write(*this);
}

std::variant<AdsSetting, std::string> AdsSetting::Parse(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work; exactly 65536 characters
    // still pass.
    if (text.size() > MAX_TEXT_LENGTH) {
        return "longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters";
    }
    engine::OrderedJson json;
    if (auto fault = engine::BoundedJsonParser::Parse(text, SETTING_LIMITS, json)) {
        return FaultText(*fault);
    }
    // A text such as [1] is valid JSON but has no named members to look up.
    if (!json.is_object()) {
        return std::string("not a JSON object");
    }
    // Starts from defaults and is returned only after both checks, so a half-read record never
    // reaches the caller.
    AdsSetting setting;
    if (auto fault = ReadMembers(json, setting)) {
        return *fault;
    }
    if (auto fault = CheckRanges(setting)) {
        return *fault;
    }
    return setting;
}
