#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BoundedJsonParser.h"
#include "platform/core/Reflection.h"

// One parsed console line: a JSON object naming its command in "cmd", with an optional "id"
// that the answer echoes. Every reader checks what it reads and throws a ConsoleError naming
// the field and what it should have been.
class ConsoleRequest {
public:
    // A longer line is refused unread: no command comes near it.
    static constexpr std::size_t MAX_LINE_BYTES = 1024 * 1024;
    // No command nests or lists members anywhere near this; beyond it a line costs more to
    // read than any command is worth.
    static constexpr engine::JsonLimits LIMITS{64, 1024};

    // The JSON value of one console line (without its line break), or a ConsoleError saying
    // what keeps it from being one: bad JSON (with the column), a NUL byte, a line over
    // MAX_LINE_BYTES, nesting or members beyond LIMITS.
    static engine::Json Parse(std::string_view line);

    // Throws unless `command` is an object whose "cmd" is a text.
    explicit ConsoleRequest(engine::Json command);

    const std::string& Name() const { return name; }
    // The "id" given with the command, or null.
    const engine::Json& Id() const { return id; }

    // Throws for a member other than "cmd", "id" and `fields`, so that a misspelt field is an
    // error rather than a field left out.
    void Expect(std::initializer_list<std::string_view> fields) const;
    bool Has(std::string_view field) const;
    // A JSON integer within [min, max].
    std::int64_t Integer(std::string_view field, std::int64_t min, std::int64_t max) const;
    // A JSON number within [min, max].
    double Number(std::string_view field, double min, double max) const;
    std::string Text(std::string_view field) const;
    // A JSON array of texts, of at most `maxCount` of them.
    std::vector<std::string> Texts(std::string_view field, std::size_t maxCount) const;
    bool Flag(std::string_view field) const;

private:
    const engine::Json& Required(std::string_view field) const;
    [[noreturn]] void Reject(std::string_view field, const std::string& wanted) const;

    engine::Json command;
    std::string name;
    engine::Json id;
};
