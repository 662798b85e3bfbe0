#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace engine {

// How much nesting and how many members one object may hold. The bounds keep hostile text
// from costing what no real document costs: an ordered object looks each new member up one
// by one, and a copy of a value recurses once per level of nesting.
struct JsonLimits {
    std::size_t maxDepth;
    std::size_t maxMembers;
};

// What stopped a parse, located for a message.
struct JsonParseFault {
    enum class Kind {
        Syntax,          // not JSON, or a number beyond a double's range
        TooDeep,         // more than maxDepth objects and arrays inside each other
        TooManyMembers,  // an object with more than maxMembers members
        RepeatedMember,  // a member name given twice in one object
    };
    Kind kind = Kind::Syntax;
    // The byte the parser stopped at (counted from 0); for a syntax fault.
    std::size_t offset = 0;
    // The parser's own words for a syntax fault, without its exception id
    // ("parse error at line 1, column 5: syntax error ...", "number overflow parsing '1e400'").
    std::string description;
    // The member path of what is at fault ("Datas[1].ProductID": the repeated member, the
    // value that does not parse; "Datas[1]": the crowded object); empty for the top level.
    std::string path;
    // The member name at fault, for a repeated member.
    std::string member;
};

// Parses JSON text within limits, in one pass that never recurses and stops at the first
// fault: nothing throws out of it, whatever the text holds.
class BoundedJsonParser {
public:
    // Fills `json` and returns nothing, or returns the fault (and `json` is null).
    static std::optional<JsonParseFault> Parse(std::string_view text, const JsonLimits& limits,
                                               Json& json);
};

}  // namespace engine
