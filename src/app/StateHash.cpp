/*
 * Boils a world and its save down to one number, with a separate number for the save and for each
 * top-level object. Of hashes each of these on its own, files it under a name and feeds it into
 * the total. Two states can thus be compared by total first and then part by part. The order in
 * which values are fed matters throughout, so plays match only if they visit objects in the same
 * order.
 */
#include "app/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <variant>

#include "app/Fnv1aHash.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using Fnv = Fnv1aHash;

void HashTree(const engine::Transform& transform, Fnv& hash) {
    const engine::GameObject& object = transform.GetGameObject();
    hash.Text(object.Name());
    hash.Bytes(object.ActiveSelf() ? "1" : "0", 1);
    const engine::Vector3 position = transform.LocalPosition();
    const engine::Quaternion rotation = transform.LocalRotation();
    const engine::Vector3 scale = transform.LocalScale();
    for (float number : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                         rotation.w, scale.x, scale.y, scale.z}) {
        hash.Value(number);
    }
    // Children go in by sibling order, so swapping two of them changes the hash even if nothing
    // else moved.
    for (const engine::Transform* child : transform.Children()) {
        HashTree(*child, hash);
    }
}

std::uint64_t SaveHash(const engine::PreferenceStore& save) {
    std::vector<engine::PrefEntry> entries = save.Entries();
    // Sorting by key makes the hash independent of the order in which the store lists its entries.
    std::sort(entries.begin(), entries.end(),
              [](const engine::PrefEntry& a, const engine::PrefEntry& b) { return a.key < b.key; });
    Fnv hash;
    for (const engine::PrefEntry& entry : entries) {
        hash.Text(entry.key);
        std::visit(
            [&hash](const auto& value) {
                // Strings need Text; the other kinds a preference can hold go in through Value.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                    hash.Text(value);
                } else {
                    hash.Value(value);
                }
            },
            entry.value);
    }
    return hash.Result();
}

}  // namespace

StateHash StateHash::Of(const engine::World& world, const engine::PreferenceStore& save) {
    StateHash state;
    Fnv total;
    const std::uint64_t saved = SaveHash(save);
    state.parts["(save)"] = saved;
    total.Value(saved);
    std::map<std::string, int> seen;
    for (const engine::GameObject* object : world.AllObjects()) {
        // An object with a parent is skipped because its root's tree already covers it. Destroyed
        // objects and those of the template scene are not part of the state.
        if (!object->IsAlive() || object->SceneHandle() == engine::TEMPLATE_SCENE ||
            object->GetTransform().Parent()) {
            continue;
        }
        Fnv tree;
        HashTree(object->GetTransform(), tree);
        // Numbers repeated names in visiting order: the first Crate keeps its name, the next
        // becomes Crate#2.
        const int count = ++seen[object->Name()];
        const std::string name =
            count == 1 ? object->Name() : object->Name() + "#" + std::to_string(count);
        state.parts[name] = tree.Result();
        const std::uint64_t value = tree.Result();
        total.Value(value);
    }
    state.total = total.Result();
    return state;
}

std::string StateHash::Hex(std::uint64_t value) {
    // Room for 16 digits and the terminator. Zero padding keeps the width fixed: 255 reads
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
