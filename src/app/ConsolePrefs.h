#pragma once

#include "platform/core/Reflection.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

class ConsoleRequest;

// The console's `prefs`: reads one value of the save, writes one, or lists them all, each with
// its kind ("int", "float", "string"), as sqlite3 shows them. Writes go through the store the
// game reads, so the game sees them at once (it raises no change events for them).
class ConsolePrefs {
public:
    // The answer's members; throws ConsoleError for a request that is not one of the three.
    static engine::Json Run(const ConsoleRequest& request, engine::PreferenceStore& store);

private:
    static engine::Json Get(const std::string& key, const engine::PreferenceStore& store);
    static engine::Json Set(const ConsoleRequest& request, engine::PreferenceStore& store);
    static engine::Json List(const engine::PreferenceStore& store);
};
