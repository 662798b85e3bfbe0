/*
 * Turns a console line into a checked command. Parse makes JSON of the text, the constructor
 * insists on an object with a text "cmd", and the command's handler then calls Expect and the
 * typed readers. Those readers fetch their field through Required and report a bad value through
 * Reject, so a missing field and a wrong one give different messages.
 */
#include "app/ConsoleRequest.h"

#include <algorithm>

#include "app/ConsoleError.h"
#include "platform/content/ContentDocument.h"

namespace {

// Enough of a rejected value to recognise it, never a whole pasted document.
constexpr std::size_t SHOWN_VALUE = 60;

std::string Shown(const engine::Json& value) {
    std::string text = value.dump();
    // A dump of 200 bytes becomes its first 60 and "...", 63 in all.
    if (text.size() > SHOWN_VALUE) {
        text = text.substr(0, SHOWN_VALUE) + "...";
    }
    return text;
}

std::string Quoted(std::string_view field) {
    return "\"" + std::string(field) + "\"";
}

}  // namespace

engine::Json ConsoleRequest::Parse(std::string_view line) {
    // The length is tested before the line is scanned or parsed, so an oversized one costs no more
    // than this comparison.
    if (line.size() > MAX_LINE_BYTES) {
        throw ConsoleError("line longer than 1 MB: a command is a short JSON object");
    }
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        // Columns count from 1, so a NUL as the first byte is at column 1.
        throw ConsoleError("NUL byte at column " + std::to_string(nul + 1) +
                           ": a command is JSON text");
    }
    std::string error;
    std::optional<engine::Json> parsed = engine::ContentDocument::Parse(line, LIMITS, error);
    if (!parsed) {
        throw ConsoleError(error);
    }
    return std::move(*parsed);
}

ConsoleRequest::ConsoleRequest(engine::Json parsed) : command(std::move(parsed)) {
    if (!command.is_object()) {
        throw ConsoleError("a command is a JSON object such as {\"cmd\":\"state\"}, not " +
                           Shown(command));
    }
    id = command.contains("id") ? command["id"] : engine::Json(nullptr);
    const auto cmd = command.find("cmd");
    if (cmd == command.end()) {
        throw ConsoleError("missing \"cmd\", the command's name");
    }
    // Checked before the conversion below, so that a number or list as "cmd" is reported as a
    // ConsoleError showing the value.
    if (!cmd->is_string()) {
        throw ConsoleError("\"cmd\" must be a text, not " + Shown(*cmd));
    }
    name = cmd->get<std::string>();
}

void ConsoleRequest::Expect(std::initializer_list<std::string_view> fields) const {
    for (const auto& [member, value] : command.items()) {
        if (member != "cmd" && member != "id" &&
            std::find(fields.begin(), fields.end(), member) == fields.end()) {
            throw ConsoleError("unknown field " + Quoted(member));
        }
    }
}

bool ConsoleRequest::Has(std::string_view field) const {
    // Tests presence only: a member set to null counts as given, and the typed readers then refuse
    // it.
    return command.contains(field);
}

std::int64_t ConsoleRequest::Integer(std::string_view field, std::int64_t min,
                                     std::int64_t max) const {
    const engine::Json& value = Required(field);
    const std::string wanted =
        "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // The test is on the JSON type, so 3.0 is refused even though its value is whole.
    if (!value.is_number_integer()) {
        Reject(field, wanted);
    }
    // Unsigned JSON integers above the signed range are out of range as well.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        Reject(field, wanted);
    }
    // Without the unsigned test above, 18446744073709551615 would read here as -1 and pass a range
    // that contains -1.
    const std::int64_t integer = value.get<std::int64_t>();
    if (integer < min || integer > max) {
        Reject(field, wanted);
    }
    return integer;
}

double ConsoleRequest::Number(std::string_view field, double min, double max) const {
    const engine::Json& value = Required(field);
    // Integers count as numbers too, so 3 is accepted. The type test comes first because
    // get<double> needs a number.
    if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
        Reject(field, "a number from " + Shown(min) + " to " + Shown(max));
    }
    return value.get<double>();
}

std::string ConsoleRequest::Text(std::string_view field) const {
    const engine::Json& value = Required(field);
    if (!value.is_string()) {
        Reject(field, "a text");
    }
    return value.get<std::string>();
}

std::vector<std::string> ConsoleRequest::Texts(std::string_view field, std::size_t maxCount) const {
    const engine::Json& value = Required(field);
    const std::string wanted = "a list of at most " + std::to_string(maxCount) + " texts";
    // The count is tested before any item is copied. An empty list is accepted and gives an empty
    // vector.
    if (!value.is_array() || value.size() > maxCount) {
        Reject(field, wanted);
    }
    std::vector<std::string> texts;
    for (const engine::Json& item : value) {
        if (!item.is_string()) {
            // One item of another type refuses the whole list, and the message shows the list
            // rather than the item.
            Reject(field, wanted);
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

bool ConsoleRequest::Flag(std::string_view field) const {
    const engine::Json& value = Required(field);
    if (!value.is_boolean()) {
        Reject(field, "true or false");
    }
    return value.get<bool>();
}

// The reference points into this request's own command, so it must not outlive the request.
const engine::Json& ConsoleRequest::Required(std::string_view field) const {
    const auto found = command.find(field);
    if (found == command.end()) {
        throw ConsoleError("missing field " + Quoted(field));
    }
    return *found;
}

// Looks the field up again without testing that it exists, so call it only after Required has
// found the field. An "int" of 12 with the range 0 to 9 gives: "int" must be an integer from 0 to
// 9, not 12.
void ConsoleRequest::Reject(std::string_view field, const std::string& wanted) const {
    throw ConsoleError(Quoted(field) + " must be " + wanted + ", not " +
                       Shown(command.find(field).value()));
}
