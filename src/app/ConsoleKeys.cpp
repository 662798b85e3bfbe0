/*
 * Maps key names to key codes. Find computes the code of a capital letter and looks any other name
 * up in a table; Names walks the same letters and table, so the list Named puts in its error
 * matches what Find accepts.
 */
#include "app/ConsoleKeys.h"

#include <array>
#include <string>
#include <utility>

#include "app/ConsoleError.h"

using engine::KeyCode;

namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 9> NAMED_KEYS{{
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    // A controller's B and Back, the buttons of the back action beside Escape.
    {"ControllerB", KeyCode::JoystickButton1},
    {"ControllerBack", KeyCode::JoystickButton6},
}};

}  // namespace

// Matching is exact and case-sensitive: "a" and "space" find nothing.
std::optional<KeyCode> ConsoleKeys::Find(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on the letter codes running in order from KeyCode::A, so "C" gives A + 2.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    }
    for (const auto& [keyName, key] : NAMED_KEYS) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ConsoleKeys::Names() {
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.emplace_back(1, letter);
    }
    for (const auto& named : NAMED_KEYS) {
        names.emplace_back(named.first);
    }
    return names;
}

KeyCode ConsoleKeys::Named(std::string_view name) {
    if (const std::optional<KeyCode> key = Find(name)) {
        return *key;
    }
    std::string known;
    for (const std::string& each : Names()) {
        // The separator goes before each name but the first, so the list has no comma at either
        // end.
        known += (known.empty() ? "" : ", ") + each;
    }
    throw ConsoleError("no key named \"" + std::string(name) + "\"; the keys are " + known);
}
