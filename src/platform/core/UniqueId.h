#pragma once

#include <string>

#include "platform/core/Reflection.h"

namespace engine {

// The identity of a savable object: 32 lowercase hexadecimal digits, generated once when the
// object is authored and stored with the scene. Save keys are built from it, so it must be
// unique across all scenes and never change.
struct UniqueId {
    std::string value;

    bool Empty() const { return value.empty(); }
    // A fresh random 128-bit identifier (authoring time only; never called by the game).
    static UniqueId Generate();
    static bool IsWellFormed(std::string_view text);
    friend bool operator==(const UniqueId&, const UniqueId&) = default;
};

template <>
struct ValueCodec<UniqueId> {
    static constexpr const char* kind = "a unique id";
    static bool Read(const Json& json, UniqueId& value, ReadContext& context);
};

}  // namespace engine
