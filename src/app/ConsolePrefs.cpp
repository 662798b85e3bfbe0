/*
 * Answers one request to read, write or list stored preferences. Run first makes sure exactly one
 * action is asked for and that no stray fields come with it, then passes on to Get, Set or List.
 * Each entry found, written or listed is shaped by Entry, so the three answers describe a value
 * alike.
 */
#include "app/ConsolePrefs.h"

#include <cfloat>
#include <climits>
#include <variant>

#include "app/ConsoleError.h"
#include "app/ConsoleRequest.h"
#include "app/SnapshotValues.h"
#include "platform/prefs/PreferenceStore.h"

using engine::Json;

namespace {

// Floats go through SnapshotValues::Number, while the other kinds convert to JSON directly.
Json ValueOf(const engine::PrefValue& value) {
    return std::visit(
        [](const auto& held) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, float>) {
                return SnapshotValues::Number(held);
            } else {
                return held;
            }
        },
        value);
}

Json Entry(const std::string& key, const engine::PrefValue& value) {
    return {{"key", key},
            {"type", std::string(engine::KindName(engine::KindOf(value)))},
            {"value", ValueOf(value)}};
}

}  // namespace

Json ConsolePrefs::Run(const ConsoleRequest& request, engine::PreferenceStore& store) {
    // Each Has counts as 0 or 1, so a request with both "get" and "list" sums to 2 and is refused,
    // as is one with none.
    const int asked = request.Has("get") + request.Has("set") + request.Has("list");
    if (asked != 1) {
        throw ConsoleError("give one of \"get\": KEY, \"set\": KEY or \"list\": true");
    }
    if (request.Has("get")) {
        request.Expect({"get"});
        return Get(request.Text("get"), store);
    }
    if (request.Has("set")) {
        request.Expect({"set", "int", "float", "string"});
        return Set(request, store);
    }
    request.Expect({"list"});
    // "list": false passes the count above because the field is present, yet it asks for nothing.
    if (!request.Flag("list")) {
        throw ConsoleError("\"list\" must be true");
    }
    return List(store);
}

Json ConsolePrefs::Get(const std::string& key, const engine::PreferenceStore& store) {
    for (const engine::PrefEntry& entry : store.Entries()) {
        if (entry.key == key) {
            return Entry(key, entry.value);
        }
    }
    // An unknown key is an answer with null type and value, not an error, so a caller can test
    // whether a key exists.
    return {{"key", key}, {"type", nullptr}, {"value", nullptr}};
}

Json ConsolePrefs::Set(const ConsoleRequest& request, engine::PreferenceStore& store) {
    const std::string key = request.Text("set");
    if (key.empty()) {
        throw ConsoleError("\"set\" must name a key, not \"\"");
    }
    const int kinds = request.Has("int") + request.Has("float") + request.Has("string");
    if (kinds != 1) {
        throw ConsoleError("give the value as one of \"int\", \"float\" or \"string\"");
    }
    engine::PrefValue value;
    if (request.Has("int")) {
        // The bounds keep the cast exact: 2147483648 is refused before anything is stored.
        const int stored = static_cast<int>(request.Integer("int", INT_MIN, INT_MAX));
        store.SetInt(key, stored);
        value = stored;
    } else if (request.Has("float")) {
        // The range keeps the cast finite, but precision is still rounded; the answer is built
        // from the rounded float given to the store, not from the number in the request.
        const float stored = static_cast<float>(request.Number("float", -FLT_MAX, FLT_MAX));
        store.SetFloat(key, stored);
        value = stored;
    } else {
        const std::string stored = request.Text("string");
        store.SetString(key, stored);
        value = stored;
    }
    return Entry(key, value);
}

Json ConsolePrefs::List(const engine::PreferenceStore& store) {
    Json entries = Json::array();
    for (const engine::PrefEntry& entry : store.Entries()) {
        entries.push_back(Entry(entry.key, entry.value));
    }
    return {{"prefs", entries}};
}
