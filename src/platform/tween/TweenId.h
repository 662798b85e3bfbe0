#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// What a tween is known by besides its target: a number (often an object's instance id) or a
// text. Ids compare by value and kind: the number 5 and the text "5" are different ids.
class TweenId {
public:
    TweenId() = default;
    template <std::integral I>
    TweenId(I number) : value(static_cast<std::int64_t>(number)) {}
    TweenId(std::string text) : value(std::move(text)) {}
    TweenId(const char* text) : value(std::string(text)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value); }
    std::string ToString() const;

    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, std::int64_t, std::string> value;
};

}  // namespace engine
